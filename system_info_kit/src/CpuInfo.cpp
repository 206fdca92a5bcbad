/*
 * Forwards the public call to the fetcher with its default root.
 */
#include "CpuInfo.h"

#include "impl/CpuInfoFetcher.h"

CpuInfo fetchCpuInfo() { return system_info_kit_impl::CpuInfoFetcher::fetch(); }

/*
 * Forwards the public call for memory figures to its fetcher.
 */
#include "RamInfo.h"

#include "impl/RamInfoFetcher.h"

RamInfo fetchRamInfo() { return system_info_kit_impl::RamInfoFetcher::fetch(); }

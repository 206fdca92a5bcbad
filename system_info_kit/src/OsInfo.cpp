/*
 * Forwards the public call to the fetcher with its default root.
 */
#include "OsInfo.h"

#include "impl/OsInfoFetcher.h"

OsInfo fetchOsInfo() { return system_info_kit_impl::OsInfoFetcher::fetch(); }

#pragma once

#include "RamInfo.h"

namespace system_info_kit_impl {

class RamInfoFetcher {
 public:
  // From /proc/meminfo (MemTotal, MemAvailable) and the resident size of this process.
  static RamInfo fetch();
};

}  // namespace system_info_kit_impl

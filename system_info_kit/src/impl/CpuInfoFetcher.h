#pragma once

#include <QString>

#include "CpuInfo.h"

namespace system_info_kit_impl {

class CpuInfoFetcher {
 public:
  // The first "model name" of <procRoot>/cpuinfo; tests hand in a fake /proc.
  static CpuInfo fetch(const QString &procRoot = QStringLiteral("/proc"));
};

}  // namespace system_info_kit_impl

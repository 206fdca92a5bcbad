#pragma once

#include <QString>

#include "OsInfo.h"

namespace system_info_kit_impl {

class OsInfoFetcher {
 public:
  // The processes of <procRoot> in ascending pid order; tests hand in a fake /proc.
  static OsInfo fetch(const QString &procRoot = QStringLiteral("/proc"));
};

}  // namespace system_info_kit_impl

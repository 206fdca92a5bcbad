#pragma once

#include <QList>
#include <QString>

#include "CpuInfo.h"
#include "OsInfo.h"
#include "RamInfo.h"

class Profile;

namespace error_report_impl {

// Everything of the report that comes from outside the application object.
struct ErrorReportInputs {
  OsInfo osInfo;
  CpuInfo cpuInfo;
  RamInfo ramInfo;
  QList<const Profile *> activeProfiles;
  QString recentLogText;
};

// Sections of a header line, "\n"-led items and an empty line at the end each.
QString errorReportText(const ErrorReportInputs &inputs);

}  // namespace error_report_impl

#include "ErrorReportText.h"

#include "ApplicationConfig.h"
#include "ApplicationLogger.h"
#include "Profile.h"
#include "impl/ErrorReportTextBuilder.h"

namespace {

constexpr qint32 kMaximumLogBytes = 1048576;

}  // namespace

QString buildErrorReportText() {
  error_report_impl::ErrorReportInputs inputs;
  inputs.osInfo = fetchOsInfo();
  inputs.cpuInfo = fetchCpuInfo();
  inputs.ramInfo = fetchRamInfo();
  for (const Profile *profile : ApplicationConfig::global()->activeProfiles()) {
    inputs.activeProfiles.append(profile);
  }
  inputs.recentLogText = ApplicationLogger::instance()->recentLogText(kMaximumLogBytes);
  return error_report_impl::errorReportText(inputs);
}

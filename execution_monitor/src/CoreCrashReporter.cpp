/*
 * Logs the report as one critical message, unquoted so that its line breaks survive.
 */
#include "CoreCrashReporter.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCrashReport, "crash")

void CoreCrashReporter::onCrashReport(const QString &reportText) {
  if (lcCrashReport().isCriticalEnabled()) {
    qCCritical(lcCrashReport).noquote() << reportText;
  }
}

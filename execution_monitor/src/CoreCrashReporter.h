#pragma once

#include <QString>

// The server's crash report handler: hands the report to the application logger as a
// critical message in the "crash" category, which writes the crash report file.
class CoreCrashReporter {
 public:
  static void onCrashReport(const QString &reportText);
};

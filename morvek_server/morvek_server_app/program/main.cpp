/*
 * Runs the server under the execution monitor, either as a systemd service or as a plain Qt
 * application, and returns that run's exit code, or 1 when the monitor reports a failure.
 */
#include <QCoreApplication>

#include "CoreCrashReporter.h"
#include "ExecutionMonitor.h"
#include "MorvekServerApp.h"
#include "SystemdService.h"

int main(int argc, char **argv) {
  ExecutionMonitor::setCrashReportHandler(&CoreCrashReporter::onCrashReport);
  int exitCode = 0;
  const int monitorResult = ExecutionMonitor::execute([&] {
    if (SystemdService::isRunAsService(argc, argv)) {
      exitCode = SystemdService::run(argc, argv);
      return;
    }
    MorvekServerApp app(argc, argv);
    exitCode = QCoreApplication::exec();
  });
  // The monitor has logged the exception that escaped.
  return monitorResult != 0 ? 1 : exitCode;
}

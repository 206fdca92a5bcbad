#pragma once

#include <QString>
#include <functional>

// Runs the body of main and of every worker thread. An exception that escapes the body is
// logged and turns into the result 1; a hardware fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGTRAP) in a thread that ever ran under execute produces a crash report, handed to the
// crash report handler, and ends the process with exit code 7.
class ExecutionMonitor {
 public:
  using CrashReportHandler = std::function<void(const QString &reportText)>;

  // 0 when the body returned, 1 when a thrown exception escaped it.
  static int execute(const std::function<void()> &body);
  // Set once at start, before other threads run; read without a lock by a faulting thread.
  static void setCrashReportHandler(const CrashReportHandler &handler);

  // Reads through a null address; in a monitored thread the process ends with a report.
  static void simulateCrashInCurrentThread();
  // Starts the thread "ExecutionMonitorCrashSimulatorWorkerThread", which does the above
  // under execute.
  static void simulateCrashInWorkerThread();
};

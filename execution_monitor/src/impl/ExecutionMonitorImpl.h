#pragma once

#include <QString>

#include "ExecutionMonitor.h"

namespace execution_monitor_impl {

// The per-thread monitor; created by the first execute on a thread, lives until it ends.
class ExecutionMonitorImpl {
 public:
  virtual ~ExecutionMonitorImpl();

  // Builds the crash report from `context` (the faulting thread's ucontext_t), delivers it and
  // ends the process. Runs in the fault signal handler.
  [[noreturn]] static void onUnhandledException(const QString &description, const void *context);

  static QString crashReportText(const QString &description, const QString &threadName,
                                 const QString &callStack);
};

ExecutionMonitor::CrashReportHandler &crashReportHandler();

// _exit(7): no exit handlers, static destructors or thread-storage clean-ups run.
[[noreturn]] void terminateProcessNow();

}  // namespace execution_monitor_impl

#include "ExecutionMonitor.h"

#include <QDebug>
#include <cxxabi.h>
#include <exception>

#include "impl/ExecutionMonitorCrashSimulatorWorkerThread.h"
#include "impl/ExecutionMonitorImplLinux.h"

using execution_monitor_impl::ExecutionMonitorImplLinux;

int ExecutionMonitor::execute(const std::function<void()> &body) {
  ExecutionMonitorImplLinux::ensureForCurrentThread();
  try {
    body();
    return 0;
  } catch (abi::__forced_unwind &) {
    // Thread cancellation unwinds with this; swallowing it would abort the process.
    throw;
  } catch (const std::exception &exception) {
    qCritical().noquote() << "std::exception: " << exception.what();
    return 1;
  } catch (...) {
    qCritical() << "Unexpected exception";
    return 1;
  }
}

void ExecutionMonitor::setCrashReportHandler(const CrashReportHandler &handler) {
  execution_monitor_impl::crashReportHandler() = handler;
}

// Kept out of line and away from the undefined-behaviour checks so that the fault itself,
// not a sanitizer report, is what happens.
__attribute__((noinline, no_sanitize("undefined"))) void
ExecutionMonitor::simulateCrashInCurrentThread() {
  const quintptr address = QStringLiteral("0").toULongLong(nullptr, 10);
  qDebug() << *reinterpret_cast<const volatile quintptr *>(address);
}

void ExecutionMonitor::simulateCrashInWorkerThread() {
  auto *thread = new execution_monitor_impl::ExecutionMonitorCrashSimulatorWorkerThread;
  thread->setObjectName(QStringLiteral("ExecutionMonitorCrashSimulatorWorkerThread"));
  thread->start(QThread::InheritPriority);
}

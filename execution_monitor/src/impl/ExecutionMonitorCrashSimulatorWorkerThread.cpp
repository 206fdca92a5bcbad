/*
 * Runs the simulated crash inside execute, so that the faulting thread has a monitor registered.
 */
#include "impl/ExecutionMonitorCrashSimulatorWorkerThread.h"

#include "ExecutionMonitor.h"

namespace execution_monitor_impl {

void ExecutionMonitorCrashSimulatorWorkerThread::run() {
  ExecutionMonitor::execute([] { ExecutionMonitor::simulateCrashInCurrentThread(); });
}

}  // namespace execution_monitor_impl

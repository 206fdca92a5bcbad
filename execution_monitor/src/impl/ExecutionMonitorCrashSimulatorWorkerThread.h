/*
 * A QThread whose run crashes on purpose, to exercise crash reporting.
 */
#pragma once

#include <QThread>

namespace execution_monitor_impl {

class ExecutionMonitorCrashSimulatorWorkerThread : public QThread {
 protected:
  void run() override;
};

}  // namespace execution_monitor_impl

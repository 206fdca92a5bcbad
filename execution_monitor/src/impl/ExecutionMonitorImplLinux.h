#pragma once

#include "impl/ExecutionMonitorImpl.h"

namespace execution_monitor_impl {

// Registers itself as its thread's current monitor; puts the earlier one back when destroyed.
class ExecutionMonitorImplLinux : public ExecutionMonitorImpl {
 public:
  ExecutionMonitorImplLinux();
  ~ExecutionMonitorImplLinux() override;
  ExecutionMonitorImplLinux(const ExecutionMonitorImplLinux &) = delete;
  ExecutionMonitorImplLinux &operator=(const ExecutionMonitorImplLinux &) = delete;

  // The calling thread's monitor, created on first use.
  static ExecutionMonitorImplLinux *ensureForCurrentThread();
  static ExecutionMonitorImplLinux *forCurrentThread();

 private:
  ExecutionMonitorImpl *m_previousMonitor = nullptr;
};

}  // namespace execution_monitor_impl

/*
 * Keeps one monitor per thread in a thread-local holder and registers it in that thread's
 * ExceptionTranslatorContext. ensureForCurrentThread creates the monitor on demand, while
 * forCurrentThread only looks and returns null before that.
 */
#include "impl/ExecutionMonitorImplLinux.h"

#include <memory>

#include "impl/ExceptionTranslatorContext.h"

namespace execution_monitor_impl {
namespace {

thread_local std::unique_ptr<ExecutionMonitorImplLinux> t_monitorHolder;

}  // namespace

ExecutionMonitorImplLinux::ExecutionMonitorImplLinux() {
  ExceptionTranslatorContext *context = ExceptionTranslatorContext::forCurrentThread();
  m_previousMonitor = context->m_currentMonitor;
  context->m_currentMonitor = this;
}

ExecutionMonitorImplLinux::~ExecutionMonitorImplLinux() {
  // At thread end the context may already be gone.
  ExceptionTranslatorContext *context = ExceptionTranslatorContext::existingForCurrentThread();
  // Another monitor may have registered since; only the current one may put its predecessor back,
  // or the newer registration would be lost.
  if (context != nullptr && context->m_currentMonitor == this) {
    context->m_currentMonitor = m_previousMonitor;
  }
}

ExecutionMonitorImplLinux *ExecutionMonitorImplLinux::ensureForCurrentThread() {
  if (!t_monitorHolder) {
    t_monitorHolder = std::make_unique<ExecutionMonitorImplLinux>();
  }
  return t_monitorHolder.get();
}

ExecutionMonitorImplLinux *ExecutionMonitorImplLinux::forCurrentThread() {
  return t_monitorHolder.get();
}

}  // namespace execution_monitor_impl

#pragma once

#include <ucontext.h>

#include "impl/StackWalkerImpl.h"

namespace execution_monitor_impl {

// Walks with glibc's backtrace and names frames through dladdr, which needs the program's
// symbols exported (-rdynamic). Source files and lines are not known (left empty).
class StackWalkerImplLinux : public StackWalkerImpl {
 public:
  // `context` is a ucontext_t of a fault, copied; with null the walk starts at the caller.
  explicit StackWalkerImplLinux(const void *context);

  QList<StackFrame> walk(int skip, int maximumSteps) override;

  // Does the first-use work (unwinder loading, program path) outside any signal handler.
  static void prepare();

 private:
  ucontext_t m_context{};
  bool m_hasContext = false;
};

}  // namespace execution_monitor_impl

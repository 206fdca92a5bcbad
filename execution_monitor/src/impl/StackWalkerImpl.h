#pragma once

#include <QList>
#include <QString>

#include "impl/StackFrame.h"

namespace execution_monitor_impl {

class StackWalkerImpl {
 public:
  virtual ~StackWalkerImpl() = default;

  // Innermost first: steps over the first `skip` frames and returns at most
  // `maximumSteps - skip` frames.
  virtual QList<StackFrame> walk(int skip, int maximumSteps) = 0;

  // One frame text per line, without a final line feed; empty for no frames.
  QString callStackText(int skip, int maximumSteps);
};

}  // namespace execution_monitor_impl

/*
 * Renders the frames that a derived class's walk returns, so a walker has to supply only frames.
 */
#include "impl/StackWalkerImpl.h"

#include <QStringList>

namespace execution_monitor_impl {

QString StackWalkerImpl::callStackText(int skip, int maximumSteps) {
  QStringList lines;
  for (const StackFrame &frame : walk(skip, maximumSteps)) {
    lines.append(frame.toString());
  }
  return lines.join(u'\n');
}

}  // namespace execution_monitor_impl

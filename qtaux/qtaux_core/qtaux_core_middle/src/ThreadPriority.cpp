#include "ThreadPriority.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace thread_priority {

void lowerCallingThreadsPriority() {
#ifdef Q_OS_LINUX
  thread_local bool isLowered = false;
  if (!isLowered) {
    isLowered = true;
    // On Linux a nice value is the calling thread's alone.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBackgroundNiceValue);
  }
#endif
}

}  // namespace thread_priority

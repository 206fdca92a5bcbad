/*
 * Reads the soft and the hard RLIMIT_NOFILE value, lifts the soft one to the hard one when they
 * differ, and logs the result. A failure is only logged, and the process goes on with the limit it
 * had.
 */
#include "impl/DescriptorLimit.h"

#include <QDebug>
#include <cerrno>
#include <cstring>
#include <sys/resource.h>

namespace morvek_server_app_impl {

void raiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
    qWarning().noquote() << "Cannot read the file descriptor limit:" << std::strerror(errno);
    return;
  }
  if (limit.rlim_cur != limit.rlim_max) {
    // Changed in a copy, so that after a failed setrlimit the last log line still tells the old
    // limit.
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) {
      limit = raised;
    } else {
      qWarning().noquote() << "Cannot raise the file descriptor limit:" << std::strerror(errno);
    }
  }
  if (limit.rlim_cur == RLIM_INFINITY) {
    qInfo().noquote() << "File descriptor limit: unlimited";
  } else {
    qInfo().noquote() << "File descriptor limit:" << quint64(limit.rlim_cur);
  }
}

}  // namespace morvek_server_app_impl

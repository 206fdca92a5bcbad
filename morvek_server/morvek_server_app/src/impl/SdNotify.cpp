/*
 * Sends state strings as single datagrams to the Unix socket named by NOTIFY_SOCKET, and uses them
 * to extend the start time-out at intervals of the monotonic clock. Each send opens and closes a
 * socket of its own, so nothing stays open between calls.
 */
#include "impl/SdNotify.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QtGlobal>
#include <cstring>

#include "MonotonicClock.h"

namespace morvek_server_app_impl {

bool hasNotifySocket() { return !qEnvironmentVariableIsEmpty("NOTIFY_SOCKET"); }

bool sdNotify(const QByteArray &state) {
  const QByteArray path = qgetenv("NOTIFY_SOCKET");
  sockaddr_un address{};
  if (path.isEmpty() || qsizetype(sizeof address.sun_path) < path.size()) {
    return false;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
  if (path.startsWith('@')) {
    address.sun_path[0] = '\0';
  }
  // Counts just the bytes of the name: in an abstract address every byte within the length belongs
  // to the name, so trailing zeros would name another socket.
  const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(path.size()));
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return false;
  }
  const ssize_t sent = ::sendto(fd, state.constData(), size_t(state.size()), MSG_NOSIGNAL,
                                reinterpret_cast<const sockaddr *>(&address), length);
  ::close(fd);
  return sent == state.size();
}

void notifyStartProgress() {
  // Start work runs on the main thread before the event loop.
  static qint64 lastMillis = -1;
  const qint64 now = currentMonotonicMillis();
  // The first call only starts the count. With calls at 0, 3000 and 6000 ms the third one sends,
  // and the next send is due from 11000 ms.
  if (lastMillis < 0) {
    lastMillis = now;
    return;
  }
  if (now - lastMillis < kStartProgressIntervalMillis || !hasNotifySocket()) {
    return;
  }
  lastMillis = now;
  sdNotify("EXTEND_TIMEOUT_USEC=" + QByteArray::number(kStartTimeoutExtensionUsec));
}

}  // namespace morvek_server_app_impl

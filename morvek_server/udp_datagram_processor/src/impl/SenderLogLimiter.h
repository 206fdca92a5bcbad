#pragma once

#include <QHash>
#include <QHostAddress>
#include <QString>
#include <QtGlobal>

namespace udp_datagram_processor_impl {

// One line of a kind per sender address and window: datagrams are cheap to send in bulk, so a
// line per datagram would let anybody flood the log. The first line of a window is logged; the
// others of that window are only counted, and the first line logged after it says how many were
// left out. One limiter serves one kind of line.
class SenderLogLimiter {
 public:
  static constexpr qint64 kWindowMillis = 10000;

  // Logs `text` at the given severity (Warning or Critical) for the sender unless a line for it
  // was logged within the window, by the monotonic clock.
  void log(QtMsgType type, const QHostAddress &sender, const char *text);

 private:
  struct Window {
    qint64 startMillis = 0;
    qint64 leftOut = 0;
  };

  // Drops the windows that have ended, so spoofed addresses do not pile up; their counts are
  // lost.
  void forgetEndedWindows(qint64 nowMillis);

  QHash<QHostAddress, Window> m_windows;
};

}  // namespace udp_datagram_processor_impl

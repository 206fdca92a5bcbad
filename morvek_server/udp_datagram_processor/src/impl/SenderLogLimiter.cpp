/*
 * Thins out log lines with one time window per sender address. The call that opens a window writes
 * its line, calls within it only raise a counter, and the first call after its end reports that
 * counter and opens the next window.
 */
#include "impl/SenderLogLimiter.h"

#include <QDebug>

#include "MonotonicClock.h"

namespace udp_datagram_processor_impl {

namespace {

// Past this many remembered senders, ended windows are dropped before another is added.
constexpr qsizetype kPruneThreshold = 4096;

}  // namespace

void SenderLogLimiter::log(QtMsgType type, const QHostAddress &sender, const char *text) {
  const qint64 now = currentMonotonicMillis();
  const auto found = m_windows.find(sender);
  // A line at 0 ms holds back those up to 9999 ms; one at 10000 ms is logged.
  if (found != m_windows.end() && now - found->startMillis < kWindowMillis) {
    ++found->leftOut;
    return;
  }
  // Read before insert() below sets the count back to 0.
  const qint64 leftOut = found != m_windows.end() ? found->leftOut : 0;
  if (found == m_windows.end() && m_windows.size() >= kPruneThreshold) {
    forgetEndedWindows(now);
  }
  m_windows.insert(sender, Window{now, 0});
  QDebug line = (type == QtCriticalMsg ? qCritical() : qWarning()).noquote();
  line << text;
  if (leftOut > 0) {
    line << QStringLiteral("(%1 more from %2 left out)").arg(leftOut).arg(sender.toString());
  }
}

void SenderLogLimiter::forgetEndedWindows(qint64 nowMillis) {
  for (auto it = m_windows.begin(); it != m_windows.end();) {
    if (nowMillis - it->startMillis >= kWindowMillis) {
      it = m_windows.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace udp_datagram_processor_impl

/*
 * Polls a condition between turns of the event loop, testing it before the deadline, so one that
 * already holds succeeds at once.
 */
#include "WaitUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace test_support {

bool waitUntil(const std::function<bool()> &condition, int limitMillis) {
  QDeadlineTimer deadline(limitMillis);
  while (!condition()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

}  // namespace test_support

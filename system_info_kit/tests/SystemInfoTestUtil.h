#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <functional>

// Runs the event loop until the condition holds. The deadline only keeps a broken build from
// hanging; no test depends on how long the wait takes.
inline bool processEventsUntil(const std::function<bool()> &condition) {
  QDeadlineTimer guard(30000);
  while (!condition()) {
    if (guard.hasExpired()) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

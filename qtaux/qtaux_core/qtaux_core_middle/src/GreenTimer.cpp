/*
 * Holds a timer's settings and leaves the scheduling to the current thread's GreenTimerContext,
 * which start, stop and the destructor address by this pointer.
 */
#include "GreenTimer.h"

#include "impl/GreenTimerContext.h"

using green_timer_impl::GreenTimerContext;

GreenTimer::GreenTimer(QObject *parent) : QObject(parent) {}

GreenTimer::~GreenTimer() {
  // Leaves the schedule so that no tick can reach a destroyed timer.
  GreenTimerContext::instance()->remove(this);
}

void GreenTimer::setInterval(qint64 milliseconds) {
  m_interval = milliseconds;
}

void GreenTimer::setSingleShot(bool singleShot) {
  m_isSingleShot = singleShot;
}

void GreenTimer::start() {
  GreenTimerContext::instance()->add(this, m_interval);
}

void GreenTimer::start(qint64 milliseconds) {
  // The interval is kept, so later periodic firings and a plain start use it too.
  setInterval(milliseconds);
  start();
}

void GreenTimer::stop() {
  GreenTimerContext::instance()->remove(this);
}

bool GreenTimer::isActive() const {
  return GreenTimerContext::instance()->contains(this);
}

void GreenTimer::fire() {
  if (!m_isSingleShot) {
    // Must precede the emit: added afterwards, the timer would undo a stop made by a handler.
    GreenTimerContext::instance()->add(this, m_interval);
  }
  emit timeout();
}

void GreenTimer::releaseSpareCapacity() {
  GreenTimerContext::releaseSpareCapacityOfCurrentThread();
}

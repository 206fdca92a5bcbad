/*
 * Measures the gap between successive timer ticks and compares it with the interval;
 * startCounting() sets the first reference time.
 */
#include "EventLoopFreezeLogger.h"

#include <QDebug>
#include <QThread>
#include <QTimer>

#include "MonotonicClock.h"

EventLoopFreezeLogger::EventLoopFreezeLogger(QObject *parent)
    : QObject(parent), m_lastTickTime(currentMonotonicMillis()), m_timer(new QTimer(this)) {
  m_timer->setTimerType(Qt::PreciseTimer);
  m_timer->setInterval(kIntervalMs);
  connect(m_timer, &QTimer::timeout, this, &EventLoopFreezeLogger::onService);
  m_timer->start();
  QMetaObject::invokeMethod(this, &EventLoopFreezeLogger::startCounting, Qt::QueuedConnection);
}

void EventLoopFreezeLogger::startCounting() {
  // The posted call and the first tick can both get here; the later one must not move the
  // reference time.
  if (!m_isCounting) {
    m_isCounting = true;
    m_lastTickTime = currentMonotonicMillis();
  }
}

void EventLoopFreezeLogger::onService() {
  if (!m_isCounting) {
    startCounting();
    return;
  }
  const qint64 now = currentMonotonicMillis();
  // A gap of 250 ms is 150 late and is logged; one of 190 is 90 late and is not.
  const qint64 lateness = now - m_lastTickTime - kIntervalMs;
  m_lastTickTime = now;
  if (lateness > kIntervalMs) {
    qWarning() << "Freeze for" << lateness << "millis in" << QThread::currentThread()->objectName();
  }
}

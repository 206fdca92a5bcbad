#include "EventLoopFreezeLogger.h"

#include <QDateTime>
#include <QDebug>
#include <QThread>
#include <QTimer>

EventLoopFreezeLogger::EventLoopFreezeLogger(QObject *parent)
    : EventLoopFreezeLogger(&QDateTime::currentMSecsSinceEpoch, parent) {}

EventLoopFreezeLogger::EventLoopFreezeLogger(Clock clock, QObject *parent)
    : QObject(parent), m_clock(std::move(clock)), m_lastTickTime(m_clock()),
      m_timer(new QTimer(this)) {
  m_timer->setTimerType(Qt::PreciseTimer);
  m_timer->setInterval(kIntervalMs);
  connect(m_timer, &QTimer::timeout, this, &EventLoopFreezeLogger::onService);
  m_timer->start();
}

void EventLoopFreezeLogger::onService() {
  const qint64 now = m_clock();
  const qint64 lateness = now - m_lastTickTime - kIntervalMs;
  m_lastTickTime = now;
  if (lateness > kIntervalMs) {
    qWarning() << "Freeze for" << lateness << "millis in" << QThread::currentThread()->objectName();
  }
}

/*
 * Keeps one single-shot timer in step with the connection pool: it counts down while the pool is
 * empty, and its end quits the event loop. Created and destroyed connections lead to the same
 * check, which reads the pool's current count instead of keeping its own, so a repeated signal
 * does no harm.
 */
#include "MorvekServerIdleDetector.h"

#include <QCoreApplication>
#include <QDebug>

#include "GreenTimer.h"
#include "TcpConnectionPool.h"

MorvekServerIdleDetector::MorvekServerIdleDetector(qint32 idleTimeoutInSec,
                                                   TcpConnectionPool *tcpConnectionPool,
                                                   QObject *parent)
    : QObject(parent), m_tcpConnectionPool(tcpConnectionPool), m_idleTimer(new GreenTimer(this)) {
  connect(m_tcpConnectionPool, &TcpConnectionPool::connectionCreated, this,
          &MorvekServerIdleDetector::checkConnections);
  connect(m_tcpConnectionPool, &TcpConnectionPool::connectionDestroyed, this,
          &MorvekServerIdleDetector::checkConnections);
  m_idleTimer->setSingleShot(true);
  // In 64 bits, so that no number of seconds wraps into a negative interval.
  m_idleTimer->setInterval(qint64(idleTimeoutInSec) * 1000);
  connect(m_idleTimer, &GreenTimer::timeout, this, &MorvekServerIdleDetector::onIdleTimeout);
  // The signals tell only of changes, so a pool that is empty from the start is noticed here.
  checkConnections();
}

void MorvekServerIdleDetector::setIdleTimeoutMillis(qint64 idleTimeoutMillis) {
  m_idleTimer->setInterval(idleTimeoutMillis);
  if (m_idleTimer->isActive()) {
    startCountdown();
  }
}

void MorvekServerIdleDetector::checkConnections() {
  if (m_tcpConnectionPool->connectionCount() > 0) {
    if (m_idleTimer->isActive()) {
      m_idleTimer->stop();
      qDebug() << "Idle timeout canceled by incoming connection.";
    }
    return;
  }
  // A countdown under way is left alone, so that another check of an empty pool does not prolong
  // it.
  if (!m_idleTimer->isActive()) {
    startCountdown();
  }
}

void MorvekServerIdleDetector::startCountdown() {
  m_idleTimer->start();
  // Whole seconds only: an interval of 1500 ms is logged as 1.
  qDebug() << "Idle timeout is set to" << m_idleTimer->interval() / 1000 << "seconds.";
}

void MorvekServerIdleDetector::onIdleTimeout() {
  qInfo() << "Quit by idle timeout";
  QCoreApplication::quit();
}

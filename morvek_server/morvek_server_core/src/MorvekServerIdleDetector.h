#pragma once

#include <QObject>
#include <QtGlobal>

class GreenTimer;
class TcpConnectionPool;

// Quits the application once no native connection has existed for the idle time-out; what a
// hosted instance that nobody uses does. HTTP and WebSocket traffic does not count. The
// countdown runs from construction or from the moment the last connection went. Main thread.
class MorvekServerIdleDetector : public QObject {
  Q_OBJECT

 public:
  // The pool must outlive the detector.
  MorvekServerIdleDetector(qint32 idleTimeoutInSec, TcpConnectionPool *tcpConnectionPool,
                           QObject *parent);

  // For tests: a countdown already running starts again with the new interval.
  void setIdleTimeoutMillis(qint64 idleTimeoutMillis);

 private slots:
  void checkConnections();
  void onIdleTimeout();

 private:
  void startCountdown();

  TcpConnectionPool *m_tcpConnectionPool;
  GreenTimer *m_idleTimer;
};

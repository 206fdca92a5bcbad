#pragma once

#include <QObject>

class QTimer;

// Warns when the event loop of the thread that created it stops turning: a 100 ms timer
// whose tick comes more than 100 ms late reports the whole delay once. The delay is taken on
// the monotonic clock, so setting the wall clock forward or back is no freeze.
class EventLoopFreezeLogger : public QObject {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = 100;

  explicit EventLoopFreezeLogger(QObject *parent = nullptr);

 public slots:
  void onService();

 private:
  qint64 m_lastTickTime = 0;
  QTimer *m_timer = nullptr;
};

#pragma once

#include <QObject>
#include <functional>

class QTimer;

// Warns when the event loop of the thread that created it stops turning: a 100 ms timer
// whose tick comes more than 100 ms late reports the whole delay once.
class EventLoopFreezeLogger : public QObject {
  Q_OBJECT

 public:
  // Milliseconds since the epoch.
  using Clock = std::function<qint64()>;

  static constexpr int kIntervalMs = 100;

  explicit EventLoopFreezeLogger(QObject *parent = nullptr);
  // Reads the time through `clock` instead of the wall clock.
  EventLoopFreezeLogger(Clock clock, QObject *parent);

 public slots:
  void onService();

 private:
  Clock m_clock;
  qint64 m_lastTickTime = 0;
  QTimer *m_timer = nullptr;
};

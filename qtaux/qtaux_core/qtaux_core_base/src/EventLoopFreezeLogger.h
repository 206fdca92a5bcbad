#pragma once

#include <QObject>

class QTimer;

// Warns when the event loop of the thread that created it stops turning: a 100 ms timer
// whose tick comes more than 100 ms late reports the whole delay once. The delay is taken on
// the monotonic clock, so setting the wall clock forward or back is no freeze. It counts from
// the loop's first turn: the work before it (making a key on a first start, say) is no freeze.
class EventLoopFreezeLogger : public QObject {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = 100;

  explicit EventLoopFreezeLogger(QObject *parent = nullptr);

 public slots:
  void onService();

 private:
  // Made at the first turn of the loop, by whichever comes first: the call posted at
  // construction or an overdue tick.
  void startCounting();

  bool m_isCounting = false;
  qint64 m_lastTickTime = 0;
  QTimer *m_timer = nullptr;
};

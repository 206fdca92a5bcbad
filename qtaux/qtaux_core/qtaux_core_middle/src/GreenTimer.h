#pragma once

#include <QObject>
#include <QtGlobal>

// A cheap, coarse timer. All GreenTimers of a thread share one 50 ms tick, so a timer fires
// within about 25 ms of its nominal time (plus event-loop latency). A timer is used only on the
// thread that owns it.
class GreenTimer : public QObject {
  Q_OBJECT

 public:
  explicit GreenTimer(QObject *parent = nullptr);
  ~GreenTimer() override;

  // Takes effect at the next (re)scheduling; a running timer keeps its due time.
  void setInterval(qint64 milliseconds);
  qint64 interval() const { return m_interval; }
  void setSingleShot(bool singleShot);
  bool isSingleShot() const { return m_isSingleShot; }

  // Schedules the timer one interval from now, replacing an earlier schedule.
  void start();
  void start(qint64 milliseconds);
  void stop();
  bool isActive() const;

  // Called by the thread's tick for a due timer: a periodic timer is rescheduled before
  // timeout is emitted, so a handler may stop it.
  void fire();

  // The calling thread's schedule gives back the room a crowd of timers left in it.
  static void releaseSpareCapacity();

 signals:
  void timeout();

 private:
  qint64 m_interval = 0;
  bool m_isSingleShot = false;
};

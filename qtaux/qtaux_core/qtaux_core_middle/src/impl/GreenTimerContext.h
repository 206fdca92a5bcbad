#pragma once

#include <QHash>
#include <QObject>
#include <QtGlobal>

#include <functional>
#include <map>

class GreenTimer;
class QTimer;

namespace green_timer_impl {

// The schedule of one thread's GreenTimers and the single QTimer that drives them. Created on
// the first timer operation of a thread, deleted when the thread ends. The QTimer runs only
// while a timer is scheduled and wakes the thread when the earliest one comes due (rounded up
// by one tick, so timers due close together fire on one wake): a thread whose timers are only
// ever restarted, like the ping time-outs of busy connections, is not woken for them.
class GreenTimerContext : public QObject {
  Q_OBJECT

 public:
  // Monotonic milliseconds; a step of the wall clock must not stall or rush the time-outs.
  using Clock = std::function<qint64()>;

  static constexpr int tickIntervalMs = 50;
  // Due times are rounded to the tick: a timer may fire up to half a tick early.
  static constexpr qint64 earlinessMs = 25;

  static GreenTimerContext *instance();
  // Makes no context for a thread that has none.
  static void releaseSpareCapacityOfCurrentThread();

  GreenTimerContext();
  ~GreenTimerContext() override;

  void add(GreenTimer *timer, qint64 interval);
  void remove(GreenTimer *timer);
  bool contains(const GreenTimer *timer) const;
  // Removes and returns, in schedule order, every timer due strictly before now.
  QList<GreenTimer *> takeDue(qint64 now);

  // Fires every due timer, then sets the QTimer for the next. Run by the QTimer; tests call it
  // directly.
  void tick();

  qint64 currentTime() const;
  // Replaces this thread's clock; an empty clock restores the monotonic system clock.
  void setClock(Clock clock);

  QTimer *tickTimer() const { return m_tickTimer; }
  qsizetype scheduledCount() const { return m_index.size(); }

 private:
  using Schedule = std::multimap<qint64, GreenTimer *>;

  QTimer *m_tickTimer = nullptr;
  // Ascending due time; among equal due times the most recently scheduled first.
  Schedule m_schedule;
  // A timer is in the index exactly when it is in the schedule; the entry points at it.
  QHash<const GreenTimer *, Schedule::iterator> m_index;
  Clock m_clock;
  // When the QTimer is set to wake the thread, on this clock; meaningless while it is stopped.
  qint64 m_wakeTime = 0;

  void scheduleWake(qint64 due);
};

}  // namespace green_timer_impl

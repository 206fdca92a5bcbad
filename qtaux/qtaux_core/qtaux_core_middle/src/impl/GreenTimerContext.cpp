#include "impl/GreenTimerContext.h"

#include <QPointer>
#include <QThreadStorage>
#include <QTimer>

#include <chrono>
#include <limits>

#include "GreenTimer.h"

namespace green_timer_impl {

namespace {

QThreadStorage<GreenTimerContext *> &contextStorage() {
  static QThreadStorage<GreenTimerContext *> storage;
  return storage;
}

qint64 steadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// now + interval - earliness, held within 64 bits so that a huge interval means "never"
// instead of wrapping round to "at once".
qint64 saturatingDueTime(qint64 now, qint64 interval) {
  qint64 due = 0;
  if (__builtin_add_overflow(now, interval, &due)) {
    return interval > 0 ? std::numeric_limits<qint64>::max()
                        : std::numeric_limits<qint64>::min();
  }
  if (__builtin_sub_overflow(due, GreenTimerContext::earlinessMs, &due)) {
    return std::numeric_limits<qint64>::min();
  }
  return due;
}

}  // namespace

GreenTimerContext *GreenTimerContext::instance() {
  QThreadStorage<GreenTimerContext *> &storage = contextStorage();
  if (!storage.hasLocalData()) {
    storage.setLocalData(new GreenTimerContext());
  }
  return storage.localData();
}

void GreenTimerContext::releaseSpareCapacityOfCurrentThread() {
  QThreadStorage<GreenTimerContext *> &storage = contextStorage();
  if (storage.hasLocalData()) {
    // The schedule is a tree, which gives each entry back as it goes; the index is not.
    storage.localData()->m_index.squeeze();
  }
}

GreenTimerContext::GreenTimerContext() : m_tickTimer(new QTimer(this)) {
  m_tickTimer->setSingleShot(true);
  // A wake may be far off; a coarse timer would slip it by up to 5 %.
  m_tickTimer->setTimerType(Qt::PreciseTimer);
  connect(m_tickTimer, &QTimer::timeout, this, &GreenTimerContext::tick);
}

GreenTimerContext::~GreenTimerContext() = default;

void GreenTimerContext::add(GreenTimer *timer, qint64 interval) {
  const qint64 due = saturatingDueTime(currentTime(), interval);
  remove(timer);
  // The hint puts the entry before those with the same due time: the last scheduled fires
  // first.
  m_index.insert(timer, m_schedule.emplace_hint(m_schedule.lower_bound(due), due, timer));
  scheduleWake(due);
}

// Only ever brings the wake forward: a removed or postponed timer leaves at most one early wake,
// which then sets the QTimer for what is left.
void GreenTimerContext::scheduleWake(qint64 due) {
  qint64 wake = 0;
  if (__builtin_add_overflow(due, qint64(tickIntervalMs), &wake)) {
    return;  // never due
  }
  if (m_tickTimer->isActive() && m_wakeTime <= wake) {
    return;
  }
  const qint64 wait = qBound(qint64(0), wake - currentTime(),
                             qint64(std::numeric_limits<int>::max()));
  m_wakeTime = wake;
  m_tickTimer->start(int(wait));
}

void GreenTimerContext::remove(GreenTimer *timer) {
  const auto found = m_index.constFind(timer);
  if (found == m_index.constEnd()) {
    return;
  }
  m_schedule.erase(found.value());
  m_index.erase(found);
}

bool GreenTimerContext::contains(const GreenTimer *timer) const {
  return m_index.contains(timer);
}

QList<GreenTimer *> GreenTimerContext::takeDue(qint64 now) {
  QList<GreenTimer *> due;
  auto entry = m_schedule.begin();
  while (entry != m_schedule.end() && entry->first < now) {
    due.append(entry->second);
    m_index.remove(entry->second);
    entry = m_schedule.erase(entry);
  }
  return due;
}

void GreenTimerContext::tick() {
  const QList<GreenTimer *> due = takeDue(currentTime());
  // Handlers that start timers bring the wake forward from here.
  m_tickTimer->stop();
  if (!m_schedule.empty()) {
    scheduleWake(m_schedule.begin()->first);
  }
  if (due.isEmpty()) {
    return;
  }
  // A handler may destroy timers that are due later in this tick.
  QList<QPointer<GreenTimer>> guarded;
  guarded.reserve(due.size());
  for (GreenTimer *timer : due) {
    guarded.append(QPointer<GreenTimer>(timer));
  }
  for (const QPointer<GreenTimer> &timer : guarded) {
    if (timer) {
      timer->fire();
    }
  }
}

qint64 GreenTimerContext::currentTime() const {
  return m_clock ? m_clock() : steadyMilliseconds();
}

void GreenTimerContext::setClock(Clock clock) {
  m_clock = std::move(clock);
  m_tickTimer->stop();
  if (!m_schedule.empty()) {
    scheduleWake(m_schedule.begin()->first);
  }
}

}  // namespace green_timer_impl

/*
 * Splits long work by time or, in tests, by item count, and queues the rest on the event loop. The
 * held list and the limit are process-wide state shared by all slices.
 */
#include "WorkSlice.h"

#include <QList>
#include <QPointer>
#include <utility>

namespace {

struct Continuation {
  QPointer<QObject> context;
  std::function<void()> next;
};

struct SliceSeams {
  int itemLimit = 0;
  bool isHeld = false;
  QList<Continuation> held;
};

SliceSeams &seams() {
  static SliceSeams instance;
  return instance;
}

void post(QObject *context, std::function<void()> next) {
  // A queued call dies with its receiver.
  QMetaObject::invokeMethod(context, std::move(next), Qt::QueuedConnection);
}

}  // namespace

WorkSlice::WorkSlice() { m_clock.start(); }

bool WorkSlice::admitsAnother() {
  const int limit = seams().itemLimit;
  // With a limit of 10, ten calls return true and the eleventh false; the clock is then not
  // consulted.
  if (limit > 0 ? m_itemCount >= limit : m_clock.elapsed() >= kBudgetMillis) {
    return false;
  }
  ++m_itemCount;
  return true;
}

void WorkSlice::continueLater(QObject *context, std::function<void()> next) {
  SliceSeams &state = seams();
  if (state.isHeld) {
    state.held.append({context, std::move(next)});
    return;
  }
  post(context, std::move(next));
}

void WorkSlice::setItemLimitForTests(int limit) { seams().itemLimit = limit; }

void WorkSlice::holdContinuations() { seams().isHeld = true; }

void WorkSlice::releaseContinuations() {
  SliceSeams &state = seams();
  state.isHeld = false;
  // The list is emptied before anything is posted, and continuations whose context died while they
  // were held are dropped.
  for (Continuation &continuation : std::exchange(state.held, {})) {
    if (!continuation.context.isNull()) {
      post(continuation.context, std::move(continuation.next));
    }
  }
}

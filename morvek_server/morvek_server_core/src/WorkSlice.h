#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>

// One event-loop turn's share of a long run of main-thread work (an import, a directory sync).
// A run does items while its slice admits them, then goes on in a later turn, so that no turn
// of it holds the main thread much past the budget and other clients are served in between.
// The writes of each slice are one transaction, committed when its turn ends.
class WorkSlice {
 public:
  // Well under what a client should ever wait; the item that crosses it ends the slice.
  static constexpr qint64 kBudgetMillis = 10;

  // Starts the slice's clock.
  WorkSlice();

  // True, counting one more item, while the slice may do another one.
  bool admitsAnother();
  int itemCount() const { return m_itemCount; }

  // Calls next in a later turn on the context's thread; not at all when the context is
  // destroyed first.
  static void continueLater(QObject *context, std::function<void()> next);

  // Test seams, main thread only. A positive limit ends every slice after that many items,
  // whatever the time; 0 goes by the time alone.
  static void setItemLimitForTests(int limit);
  // While held, continuations wait in order; releasing hands them to the event loop.
  static void holdContinuations();
  static void releaseContinuations();

 private:
  QElapsedTimer m_clock;
  int m_itemCount = 0;
};

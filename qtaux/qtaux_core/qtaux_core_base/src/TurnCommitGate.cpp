/*
 * Counts the calling thread's open transactions and queues sends while the count is above zero;
 * the commit that brings it to zero runs the queue, and a failure runs the substitutes at once.
 */
#include "TurnCommitGate.h"

#include <QDebug>
#include <utility>

TurnCommitGate &TurnCommitGate::current() {
  static thread_local TurnCommitGate gate;
  return gate;
}

void TurnCommitGate::send(std::function<void()> send, std::function<void()> sendInstead) {
  if (!isHolding()) {
    if (send) {
      send();
    }
    return;
  }
  m_held.push_back(Held{std::move(send), std::move(sendInstead)});
}

void TurnCommitGate::onTransactionOpened() { ++m_openTransactions; }

void TurnCommitGate::onTransactionCommitted() {
  if (m_openTransactions <= 0) {
    qCritical() << "TurnCommitGate: a commit without an open transaction";
    return;
  }
  // With two open, the first commit leaves 1 and releases nothing; the second reaches 0 and
  // releases.
  if (--m_openTransactions == 0) {
    releaseHeld(true);
  }
}

void TurnCommitGate::onTransactionFailed() {
  if (m_openTransactions <= 0) {
    qCritical() << "TurnCommitGate: a failure without an open transaction";
    return;
  }
  --m_openTransactions;
  // Runs even if the count is still above zero; sends arriving later wait for the transactions
  // left.
  releaseHeld(false);
}

void TurnCommitGate::releaseHeld(bool isCommitted) {
  // Taken out first: what a release sends through the gate meets a state of its own.
  std::deque<Held> held;
  held.swap(m_held);
  for (Held &item : held) {
    const std::function<void()> &action = isCommitted ? item.send : item.sendInstead;
    if (action) {
      action();
    }
  }
}

#pragma once

#include <deque>
#include <functional>

// Holds back what a thread sends to the outside while a database transaction of its event-loop
// turn is open, so that nobody hears of a write that a crash or a failed COMMIT can still undo.
// The storage tells the gate when its transactions open and end; the send paths ask it whether
// to send now. Held sends go, in the order they came, once every open transaction has
// committed; when one fails, each held send's failure action runs instead (an error answer, or
// nothing). Without an open transaction a send goes at once, so turns without writes wait for
// nothing. Each thread has a gate of its own; one thread only.
class TurnCommitGate {
 public:
  // What a request whose write was not stored is told, on every channel that answers requests.
  static constexpr const char *kWriteFailedText = "Storage write failed";

  // The calling thread's gate.
  static TurnCommitGate &current();

  TurnCommitGate() = default;
  TurnCommitGate(const TurnCommitGate &) = delete;
  TurnCommitGate &operator=(const TurnCommitGate &) = delete;

  bool isHolding() const { return m_openTransactions > 0; }

  // Runs `send` now when nothing is held back; else keeps it, and `sendInstead` (may be empty)
  // for a failure. Either may send through this gate again.
  void send(std::function<void()> send, std::function<void()> sendInstead = {});

  // From the storage: each opened transaction ends once, committed or failed.
  void onTransactionOpened();
  void onTransactionCommitted();
  // A failed one fails everything held so far, whatever else is still open.
  void onTransactionFailed();

 private:
  struct Held {
    std::function<void()> send;
    std::function<void()> sendInstead;
  };

  void releaseHeld(bool isCommitted);

  int m_openTransactions = 0;
  std::deque<Held> m_held;
};

#pragma once

#include <QObject>
#include <QTimer>

class SQLiteDatabase;
class TurnCommitGate;

namespace storage_impl {

// Groups every write of one event-loop turn into one transaction: the first write of a turn
// opens it, and a zero-interval timer commits it once control is back in the event loop. No
// rollback is issued for a failed statement; it leaves the turn's earlier changes to be
// committed. When SQLite itself rolls the whole turn back after a failure (as it does for a full
// disk), or a COMMIT fails, the automator is idle again, so the next write opens a new
// transaction, and it tells so through transactionRolledBack before the failure is thrown on.
// A COMMIT that fails and leaves the transaction open is rolled back, so that a turn is either
// stored or gone. The thread's TurnCommitGate holds what the thread sends from the turn's
// BEGIN to the end of its COMMIT and hears how it ended.
class TransactionAutomator : public QObject {
  Q_OBJECT

 public:
  // The Critical line of the first failed COMMIT of a run of them; the others of the run log
  // nothing, a successful COMMIT ends the run.
  static constexpr const char *kCommitFailedText =
      "Storage write failed; the turn's writes are rolled back and answered as failed:";

  // `database` must outlive the automator; the automator is its failure handler. Built on the
  // thread whose event loop commits, whose gate it drives.
  explicit TransactionAutomator(SQLiteDatabase *database);
  // Commits an open transaction at once; a failure is logged, never thrown nor signalled.
  ~TransactionAutomator() override;

  void ensureTransaction();
  // Commits an open transaction at once and leaves the timer and the gate alone: for a fatal
  // exit, which may come from another thread and ends the process right after. Logs a failure.
  void commitBeforeFatalExit();
  bool isInTransaction() const { return m_commitTimer.isActive(); }

 signals:
  // The changes of the turn so far are gone from the database.
  void transactionRolledBack();

 public slots:
  // Runs COMMIT now; throws DataLayerException when it fails, after the rollback is told.
  void commit();

 private:
  // The timer's end of the turn: a failure is logged once per run of failures, not thrown.
  void commitTurn();
  void runCommit();
  void onStatementFailed();
  // Tells the gate how the turn's transaction ended, once per opened one.
  void closeGate(bool isCommitted);

  SQLiteDatabase *m_database;
  QTimer m_commitTimer;
  TurnCommitGate *m_gate;
  // Between a successful BEGIN and the end of its COMMIT.
  bool m_isTransactionOpen = false;
  // From the turn's first write until the gate has heard how it ended.
  bool m_isGateHeld = false;
  // Since a COMMIT failed and until one succeeds.
  bool m_isCommitFailing = false;
};

}  // namespace storage_impl

#pragma once

#include <QObject>
#include <QTimer>

class SQLiteDatabase;

namespace storage_impl {

// Groups every write of one event-loop turn into one transaction: the first write of a turn
// opens it, and a zero-interval timer commits it once control is back in the event loop. No
// rollback is ever issued; a failed statement leaves the turn's earlier changes to be committed.
// When SQLite itself rolls the whole turn back after a failure (as it does for a full disk),
// the automator is idle again, so the next write opens a new transaction, and it tells so
// through transactionRolledBack before the failure is thrown on.
class TransactionAutomator : public QObject {
  Q_OBJECT

 public:
  // `database` must outlive the automator; the automator is its failure handler.
  explicit TransactionAutomator(SQLiteDatabase *database);
  // Commits an open transaction at once; a failure is logged, never thrown nor signalled.
  ~TransactionAutomator() override;

  void ensureTransaction();
  // Commits an open transaction at once and leaves the timer alone: for a fatal exit, which
  // may come from another thread and ends the process right after. Logs a failure.
  void commitBeforeFatalExit();
  bool isInTransaction() const { return m_commitTimer.isActive(); }

 signals:
  // The changes of the turn so far are gone from the database.
  void transactionRolledBack();

 public slots:
  void commit();

 private:
  void onStatementFailed();

  SQLiteDatabase *m_database;
  QTimer m_commitTimer;
  // Between a successful BEGIN and the end of its COMMIT.
  bool m_isTransactionOpen = false;
};

}  // namespace storage_impl

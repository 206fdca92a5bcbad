#pragma once

#include <QObject>
#include <QTimer>

class SQLiteDatabase;

namespace storage_impl {

// Groups every write of one event-loop turn into one transaction: the first write of a turn
// opens it, and a zero-interval timer commits it once control is back in the event loop. No
// rollback is ever issued; a failed statement leaves the turn's earlier changes to be committed.
class TransactionAutomator : public QObject {
  Q_OBJECT

 public:
  // `database` must outlive the automator.
  explicit TransactionAutomator(SQLiteDatabase *database);
  // Commits an open transaction at once; a failure is logged, never thrown.
  ~TransactionAutomator() override;

  void ensureTransaction();
  // Commits an open transaction at once and leaves the timer alone: for a fatal exit, which
  // may come from another thread and ends the process right after. Logs a failure.
  void commitBeforeFatalExit();
  bool isInTransaction() const { return m_commitTimer.isActive(); }

 public slots:
  void commit();

 private:
  SQLiteDatabase *m_database;
  QTimer m_commitTimer;
};

}  // namespace storage_impl

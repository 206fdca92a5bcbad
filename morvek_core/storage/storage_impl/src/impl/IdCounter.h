#pragma once

#include <QHash>
#include <QtGlobal>

#include "impl/EntityType.h"

class SQLiteDatabase;

namespace storage_impl {

class StatementProvider;

// Hands out entity ids per type from ID_COUNTER, starting at 1 and never reusing one: deletions
// do not lower the counter. The update opens the turn's transaction, so an allocation commits
// together with the row that uses the id; a turn that is rolled back takes the counter back with
// it, so the counter also remembers what it handed out and never goes below that.
class IdCounter {
 public:
  // Creates ID_COUNTER when missing. `statementProvider` must outlive the counter.
  IdCounter(SQLiteDatabase *database, StatementProvider *statementProvider);
  IdCounter(const IdCounter &) = delete;
  IdCounter &operator=(const IdCounter &) = delete;

  qint64 nextEntityId(EntityType entityType);

 private:
  StatementProvider *m_statementProvider;
  // Per entity type, the id after the last one handed out in this run.
  QHash<int, qint64> m_nextIdFloor;
};

void createIdCounterTable(SQLiteDatabase *database);

}  // namespace storage_impl

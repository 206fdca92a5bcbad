#pragma once

#include <QtGlobal>

#include "impl/EntityType.h"

class SQLiteDatabase;

namespace storage_impl {

class StatementProvider;

// Hands out entity ids per type from ID_COUNTER, starting at 1 and never reusing one: deletions
// do not lower the counter. The update opens the turn's transaction, so an allocation commits
// together with the row that uses the id.
class IdCounter {
 public:
  // Creates ID_COUNTER when missing. `statementProvider` must outlive the counter.
  IdCounter(SQLiteDatabase *database, StatementProvider *statementProvider);
  IdCounter(const IdCounter &) = delete;
  IdCounter &operator=(const IdCounter &) = delete;

  qint64 nextEntityId(EntityType entityType);

 private:
  StatementProvider *m_statementProvider;
};

void createIdCounterTable(SQLiteDatabase *database);

}  // namespace storage_impl

/*
 * Allocates ids by combining the number stored in ID_COUNTER with a floor held in memory. Each
 * call reads the stored value, raises it to the floor if needed, writes back the following number
 * and then moves the floor. The constructor creates the table first, since every allocation
 * queries it.
 */
#include "impl/IdCounter.h"

#include "SQLiteDatabase.h"
#include "SQLiteStatementWrapper.h"
#include "impl/StatementProvider.h"

namespace storage_impl {

void createIdCounterTable(SQLiteDatabase *database) {
  database->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ID_COUNTER (ENTITY_TYPE INTEGER "
                                "PRIMARY KEY, NEXT_ENTITY_ID INTEGER)"));
}

IdCounter::IdCounter(SQLiteDatabase *database, StatementProvider *statementProvider)
    : m_statementProvider(statementProvider) {
  createIdCounterTable(database);
}

qint64 IdCounter::nextEntityId(EntityType entityType) {
  const int type = int(entityType);
  // Stands when the type has no row yet, making its first id 1.
  qint64 nextEntityId = 1;
  bool hasRow = false;
  {
    // The inner scope destroys this wrapper before the counter row is written.
    SQLiteStatementWrapper select(m_statementProvider->statement(
        QStringLiteral("SELECT NEXT_ENTITY_ID FROM ID_COUNTER WHERE ENTITY_TYPE = ?")));
    select.bind(type);
    if (select.nextRow()) {
      hasRow = true;
      nextEntityId = select.readInt64();
    }
  }
  // Ids of a rolled-back turn may have been seen by the code that took them: never again.
  nextEntityId = qMax(nextEntityId, m_nextIdFloor.value(type, 1));
  // With 7 stored and a floor of 9, the call returns 9 and stores 10; the floor becomes 10 as
  // well.
  if (hasRow) {
    SQLiteStatementWrapper update(m_statementProvider->statement(
        QStringLiteral("UPDATE ID_COUNTER SET NEXT_ENTITY_ID = ? WHERE ENTITY_TYPE = ?")));
    update.bind(nextEntityId + 1);
    update.bind(type);
    update.exec();
  } else {
    SQLiteStatementWrapper insert(
        m_statementProvider->statement(QStringLiteral("INSERT INTO ID_COUNTER VALUES (?, ?)")));
    insert.bind(type);
    insert.bind(nextEntityId + 1);
    insert.exec();
  }
  m_nextIdFloor.insert(type, nextEntityId + 1);
  return nextEntityId;
}

}  // namespace storage_impl

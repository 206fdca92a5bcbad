/*
 * Forwards the data-access objects' requests to the database, the statement cache or the id
 * counter. The three pointers are only stored, so their targets must outlive the context and every
 * object using it.
 */
#include "impl/DaoContext.h"

#include "SQLiteDatabase.h"
#include "impl/IdCounter.h"
#include "impl/StatementProvider.h"

namespace storage_impl {

DaoContext::DaoContext(SQLiteDatabase *database, StatementProvider *statementProvider,
                       IdCounter *idCounter)
    : m_database(database), m_statementProvider(statementProvider), m_idCounter(idCounter) {}

void DaoContext::exec(const QString &sqlText) {
  m_database->exec(sqlText);
}

SQLiteStatement *DaoContext::statement(const QString &sqlText) {
  return m_statementProvider->statement(sqlText);
}

qint64 DaoContext::nextEntityId(EntityType entityType) {
  return m_idCounter->nextEntityId(entityType);
}

}  // namespace storage_impl

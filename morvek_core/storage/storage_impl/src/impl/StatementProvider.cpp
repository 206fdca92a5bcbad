/*
 * Hands out prepared statements by SQL text, creating each on first request and keeping it in a
 * hash that owns it.
 */
#include "impl/StatementProvider.h"

#include "SQLiteStatement.h"

namespace storage_impl {

StatementProvider::StatementProvider(SQLiteDatabase *database)
    : m_database(database), m_transactionAutomator(new TransactionAutomator(database)) {}

StatementProvider::~StatementProvider() {
  delete m_transactionAutomator;
  qDeleteAll(m_statementCache);
}

SQLiteStatement *StatementProvider::statement(const QString &sqlText) {
  // Comes ahead of the cache look-up, so that a write statement prepared earlier opens the
  // transaction as well.
  if (!sqlText.startsWith(QLatin1String("SELECT "))) {
    m_transactionAutomator->ensureTransaction();
  }
  const auto it = m_statementCache.constFind(sqlText);
  if (it != m_statementCache.constEnd()) {
    return it.value();
  }
  auto *statement = new SQLiteStatement(sqlText, *m_database);
  m_statementCache.insert(sqlText, statement);
  return statement;
}

}  // namespace storage_impl

#pragma once

#include <QHash>
#include <QString>

#include "impl/TransactionAutomator.h"

class SQLiteDatabase;
class SQLiteStatement;

namespace storage_impl {

// Prepared statements of the program's fixed SQL texts, prepared once and kept for the life of
// the storage. SQL built at run time must never come here: the cache is never evicted.
class StatementProvider {
 public:
  // `database` must outlive the provider.
  explicit StatementProvider(SQLiteDatabase *database);
  // Commits an open transaction, then finalizes every cached statement.
  ~StatementProvider();
  StatementProvider(const StatementProvider &) = delete;
  StatementProvider &operator=(const StatementProvider &) = delete;

  // The cached statement of the text, to be used through a borrowed SQLiteStatementWrapper.
  // Any text not beginning with "SELECT " (exact case) opens the turn's transaction first.
  SQLiteStatement *statement(const QString &sqlText);

  TransactionAutomator *transactionAutomator() { return m_transactionAutomator; }

 private:
  SQLiteDatabase *m_database;
  QHash<QString, SQLiteStatement *> m_statementCache;
  TransactionAutomator *m_transactionAutomator;
};

}  // namespace storage_impl

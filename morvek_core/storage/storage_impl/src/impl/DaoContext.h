#pragma once

#include <QString>
#include <QtGlobal>

#include "impl/EntityType.h"

class SQLiteDatabase;
class SQLiteStatement;

namespace storage_impl {

class IdCounter;
class StatementProvider;

// What every data-access object of the SQLite storage shares. Holds nothing of its own.
class DaoContext {
 public:
  DaoContext(SQLiteDatabase *database, StatementProvider *statementProvider,
             IdCounter *idCounter);
  DaoContext(const DaoContext &) = delete;
  DaoContext &operator=(const DaoContext &) = delete;

  // Runs outside the statement cache and opens no transaction: for CREATE TABLE and INDEX.
  void exec(const QString &sqlText);
  // For statements built at run time, which a DAO prepares into a wrapper of its own.
  SQLiteDatabase &database() { return *m_database; }
  // For the program's fixed texts only; see StatementProvider.
  SQLiteStatement *statement(const QString &sqlText);
  qint64 nextEntityId(EntityType entityType);

 private:
  SQLiteDatabase *m_database;
  StatementProvider *m_statementProvider;
  IdCounter *m_idCounter;
};

}  // namespace storage_impl

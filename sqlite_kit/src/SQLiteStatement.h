#pragma once

#include <QByteArray>
#include <QString>

class SQLiteDatabase;
struct sqlite3_stmt;

// One prepared statement, owned and finalized on destruction (a failure is logged, never
// thrown). Parameter indexes are 1-based, column indexes 0-based. Texts and blobs are bound as
// copies, so the caller's buffers may go at once; null arrays and strings are bound as empty
// values, never as NULL.
class SQLiteStatement {
 public:
  SQLiteStatement(const QString &sqlText, SQLiteDatabase &database);
  ~SQLiteStatement();
  SQLiteStatement(const SQLiteStatement &) = delete;
  SQLiteStatement &operator=(const SQLiteStatement &) = delete;

  void bind(int parameterIndex, const QByteArray &value);
  void bind(int parameterIndex, const QString &value);
  void bind(int parameterIndex, int value);
  void bind(int parameterIndex, qint64 value);
  void bind(int parameterIndex, bool value);
  // A string literal would otherwise bind as the bool true.
  void bind(int parameterIndex, const char *value) = delete;

  // Runs a statement that returns no row; a row is an error as well.
  void exec();
  // Steps to the next row; false when there is none.
  bool nextRow();
  void reset();

  // A NULL column reads as 0, false, a null byte array or a null string; so does an empty one
  // for the last two.
  qint32 columnInt32(int columnIndex) const;
  qint64 columnInt64(int columnIndex) const;
  bool columnBool(int columnIndex) const;
  QByteArray columnByteArray(int columnIndex) const;
  QString columnString(int columnIndex) const;

 private:
  // Ends a borrowed use with a reset that must not throw.
  friend class SQLiteStatementWrapper;

  // Raises the failure of a step or reset after telling the database.
  [[noreturn]] void raiseFailure(const char *function, int line, int result) const;

  SQLiteDatabase *m_database;
  sqlite3_stmt *m_sqlStatement = nullptr;
};

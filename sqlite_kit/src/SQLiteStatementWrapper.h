#pragma once

#include <QByteArray>
#include <QString>

class SQLiteDatabase;
class SQLiteStatement;

// One scoped use of a statement: binds parameters and reads columns in order, by a running
// index. Over a borrowed statement (one of a statement cache) the end of use resets it for the
// next user, never throwing; a statement made from SQL text is owned and finalized at the end.
class SQLiteStatementWrapper {
 public:
  // `statement` must outlive the wrapper.
  explicit SQLiteStatementWrapper(SQLiteStatement *statement);
  // For SQL built at run time, which must not enter a statement cache.
  SQLiteStatementWrapper(const QString &sqlText, SQLiteDatabase &database);
  ~SQLiteStatementWrapper();
  SQLiteStatementWrapper(const SQLiteStatementWrapper &) = delete;
  SQLiteStatementWrapper &operator=(const SQLiteStatementWrapper &) = delete;

  // Each binds at the next parameter index, then advances it.
  void bind(const QByteArray &value);
  void bind(const QString &value);
  void bind(int value);
  void bind(qint64 value);
  void bind(bool value);
  // A string literal would otherwise bind as the bool true.
  void bind(const char *value) = delete;

  void exec();
  // Steps to the next row and starts reading it again from its first column.
  bool nextRow();

  // Each reads at the next column index, then advances it: columns come in SELECT-list order.
  qint32 readInt32();
  qint64 readInt64();
  bool readBool();
  QByteArray readByteArray();
  QString readString();

 private:
  SQLiteStatement *m_statement = nullptr;
  int m_nextParameterIndex = 1;
  int m_nextColumnIndex = 0;
  bool m_isBorrowed = true;
};

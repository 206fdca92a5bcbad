/*
 * Forwards to a SQLiteStatement while counting positions, so callers bind and read without giving
 * indexes. Parameters count up from 1 over the wrapper's whole life, while columns start again
 * from 0 at each nextRow. The usual order is to bind, then exec, or nextRow followed by the reads.
 * What the destructor does depends on which constructor ran.
 */
#include "SQLiteStatementWrapper.h"

#include <sqlite3.h>

#include "SQLiteStatement.h"

SQLiteStatementWrapper::SQLiteStatementWrapper(SQLiteStatement *statement)
    : m_statement(statement), m_isBorrowed(true) {}

SQLiteStatementWrapper::SQLiteStatementWrapper(const QString &sqlText, SQLiteDatabase &database)
    : m_statement(new SQLiteStatement(sqlText, database)), m_isBorrowed(false) {}

SQLiteStatementWrapper::~SQLiteStatementWrapper() {
  // Going to SQLite directly avoids SQLiteStatement::reset, which could throw from a destructor.
  // The reset keeps bound values, so the next user of the statement has to bind its own.
  if (m_isBorrowed) {
    // After a failed step the reset repeats that step's code, which the step already threw.
    sqlite3_reset(m_statement->m_sqlStatement);
  } else {
    delete m_statement;
  }
}

void SQLiteStatementWrapper::bind(const QByteArray &value) {
  // The index moves on before the call, so a bind that throws still uses up its position.
  m_statement->bind(m_nextParameterIndex++, value);
}

void SQLiteStatementWrapper::bind(const QString &value) {
  m_statement->bind(m_nextParameterIndex++, value);
}

void SQLiteStatementWrapper::bind(int value) {
  m_statement->bind(m_nextParameterIndex++, value);
}

void SQLiteStatementWrapper::bind(qint64 value) {
  m_statement->bind(m_nextParameterIndex++, value);
}

void SQLiteStatementWrapper::bind(bool value) {
  m_statement->bind(m_nextParameterIndex++, value);
}

void SQLiteStatementWrapper::exec() {
  m_statement->exec();
}

bool SQLiteStatementWrapper::nextRow() {
  // With three columns, the reads of one row use 0, 1 and 2; without this line the next row would
  // start at 3.
  m_nextColumnIndex = 0;
  return m_statement->nextRow();
}

qint32 SQLiteStatementWrapper::readInt32() {
  return m_statement->columnInt32(m_nextColumnIndex++);
}

qint64 SQLiteStatementWrapper::readInt64() {
  return m_statement->columnInt64(m_nextColumnIndex++);
}

bool SQLiteStatementWrapper::readBool() {
  return m_statement->columnBool(m_nextColumnIndex++);
}

QByteArray SQLiteStatementWrapper::readByteArray() {
  return m_statement->columnByteArray(m_nextColumnIndex++);
}

QString SQLiteStatementWrapper::readString() {
  return m_statement->columnString(m_nextColumnIndex++);
}

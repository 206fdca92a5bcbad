/*
 * Wraps a prepared SQLite statement: the constructor has the database compile the text, bind fills
 * the parameters, exec or nextRow steps, and the column methods read the current row. Before new
 * values are bound, a statement that has been stepped must go through reset. Failures of a step or
 * reset pass through raiseFailure, which tells the database before throwing; bind failures throw
 * directly. The database is held by pointer only and must outlive the statement.
 */
#include "SQLiteStatement.h"

#include <sqlite3.h>

#include <QDebug>

#include "SQLiteDatabase.h"
#include "impl/SQLiteResult.h"

using sqlite_kit_impl::errorText;
using sqlite_kit_impl::raise;

namespace {

// SQLite binds NULL for a null data pointer, so empty values point here instead.
const char kEmpty[] = "";

}  // namespace

SQLiteStatement::SQLiteStatement(const QString &sqlText, SQLiteDatabase &database)
    : m_database(&database), m_sqlStatement(database.prepareStmt(sqlText)) {}

SQLiteStatement::~SQLiteStatement() {
  const int result = sqlite3_finalize(m_sqlStatement);
  // Finalizing returns the code of the last failed step again if no reset came between, so an
  // error already thrown can also appear in the log.
  if (result != SQLITE_OK) {
    qCritical() << errorText(result);
  }
}

void SQLiteStatement::bind(int parameterIndex, const QByteArray &value) {
  // The 64-bit length variant keeps arrays beyond 2 GiB from wrapping into a negative length.
  const char *data = value.isEmpty() ? kEmpty : value.constData();
  // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; the UTF-8 buffer of the QString
  // overload is gone once bind returns.
  const int result = sqlite3_bind_blob64(m_sqlStatement, parameterIndex, data,
                                         sqlite3_uint64(value.size()), SQLITE_TRANSIENT);
  if (result != SQLITE_OK) {
    raise("SQLiteStatement::bind", __LINE__, errorText(result));
  }
}

void SQLiteStatement::bind(int parameterIndex, const QString &value) {
  const QByteArray utf8 = value.toUtf8();
  const char *data = utf8.isEmpty() ? kEmpty : utf8.constData();
  const int result = sqlite3_bind_text64(m_sqlStatement, parameterIndex, data,
                                         sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
  if (result != SQLITE_OK) {
    raise("SQLiteStatement::bind", __LINE__, errorText(result));
  }
}

void SQLiteStatement::bind(int parameterIndex, int value) {
  const int result = sqlite3_bind_int(m_sqlStatement, parameterIndex, value);
  if (result != SQLITE_OK) {
    raise("SQLiteStatement::bind", __LINE__, errorText(result));
  }
}

void SQLiteStatement::bind(int parameterIndex, qint64 value) {
  const int result = sqlite3_bind_int64(m_sqlStatement, parameterIndex, value);
  if (result != SQLITE_OK) {
    raise("SQLiteStatement::bind", __LINE__, errorText(result));
  }
}

void SQLiteStatement::bind(int parameterIndex, bool value) {
  const int result = sqlite3_bind_int(m_sqlStatement, parameterIndex, value ? 1 : 0);
  if (result != SQLITE_OK) {
    raise("SQLiteStatement::bind", __LINE__, errorText(result));
  }
}

void SQLiteStatement::exec() {
  const int result = sqlite3_step(m_sqlStatement);
  // SQLITE_ROW ends up here too. As errorText gives no text for it, the exception then has an
  // empty message.
  if (result != SQLITE_DONE) {
    raiseFailure("SQLiteStatement::exec", __LINE__, result);
  }
}

bool SQLiteStatement::nextRow() {
  const int result = sqlite3_step(m_sqlStatement);
  if (result == SQLITE_ROW) {
    return true;
  }
  if (result == SQLITE_DONE) {
    return false;
  }
  // raiseFailure is [[noreturn]], which is why no return statement follows.
  raiseFailure("SQLiteStatement::nextRow", __LINE__, result);
}

void SQLiteStatement::reset() {
  // After a failed step the reset returns that step's code once more, so this throws a second time
  // although the statement has been reset. Bound values survive a reset.
  const int result = sqlite3_reset(m_sqlStatement);
  if (result != SQLITE_OK) {
    raiseFailure("SQLiteStatement::reset", __LINE__, result);
  }
}

void SQLiteStatement::raiseFailure(const char *function, int line, int result) const {
  m_database->notifyFailure();
  raise(function, line, errorText(result));
}

qint32 SQLiteStatement::columnInt32(int columnIndex) const {
  // SQLite keeps just the low 32 bits of a larger integer; read such columns with columnInt64.
  return sqlite3_column_int(m_sqlStatement, columnIndex);
}

qint64 SQLiteStatement::columnInt64(int columnIndex) const {
  return sqlite3_column_int64(m_sqlStatement, columnIndex);
}

bool SQLiteStatement::columnBool(int columnIndex) const {
  return sqlite3_column_int(m_sqlStatement, columnIndex) != 0;
}

// The pointer is taken before the count, the order in which SQLite guarantees that a type
// conversion cannot invalidate either.
QByteArray SQLiteStatement::columnByteArray(int columnIndex) const {
  const void *data = sqlite3_column_blob(m_sqlStatement, columnIndex);
  const int byteCount = sqlite3_column_bytes(m_sqlStatement, columnIndex);
  // SQLite gives a null pointer for a zero-length blob, so NULL and empty both end here.
  if (byteCount <= 0 || data == nullptr) {
    return QByteArray();
  }
  return QByteArray(static_cast<const char *>(data), byteCount);
}

// A blob (the stored form of message texts) is decoded from its bytes where they lie: asking
// SQLite for text would first copy it to add a terminating zero.
QString SQLiteStatement::columnString(int columnIndex) const {
  // The type is asked first, because SQLite leaves it undefined once a read has converted the
  // value.
  const unsigned char *data =
      sqlite3_column_type(m_sqlStatement, columnIndex) == SQLITE_BLOB
          ? static_cast<const unsigned char *>(sqlite3_column_blob(m_sqlStatement, columnIndex))
          : sqlite3_column_text(m_sqlStatement, columnIndex);
  const int byteCount = sqlite3_column_bytes(m_sqlStatement, columnIndex);
  if (byteCount <= 0 || data == nullptr) {
    return QString();
  }
  // The explicit length keeps zero bytes inside the text, where a terminated read would stop at
  // the first.
  return QString::fromUtf8(reinterpret_cast<const char *>(data), byteCount);
}

/*
 * Opens one SQLite connection, runs SQL text on it and prepares statements for it. A failing
 * result code becomes an exception through errorText and raise, except in the destructor, which
 * can only log. When running SQL fails, the installed handler is told first through notifyFailure;
 * failures to open or to prepare go straight to the exception. The connection has to outlive the
 * statements prepared on it.
 */
#include "SQLiteDatabase.h"

#include <sqlite3.h>

#include <QDebug>

#include "impl/SQLiteResult.h"

using sqlite_kit_impl::errorText;
using sqlite_kit_impl::raise;

namespace {

constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX |
                           SQLITE_OPEN_PRIVATECACHE | SQLITE_OPEN_EXRESCODE;
// The flags are 0x2, 0x4, 0x10000, 0x40000 and 0x02000000, in sum 0x02050006; adding or dropping
// one stops the build here.
static_assert(kOpenFlags == 0x02050006);

// A locked database is waited for rather than reported.
constexpr int kBusyTimeoutMillis = 0x7FFFFFFF;

}  // namespace

SQLiteDatabase::SQLiteDatabase(const QString &filePathName) : m_filePathName(filePathName) {
  const QByteArray utf8Path = m_filePathName.toUtf8();
  const int openResult =
      sqlite3_open_v2(utf8Path.constData(), &m_sqliteConnection, kOpenFlags, nullptr);
  if (openResult != SQLITE_OK) {
    // SQLite hands out a connection even when opening fails; it must still be closed.
    sqlite3_close(m_sqliteConnection);
    m_sqliteConnection = nullptr;
    raise("SQLiteDatabase::SQLiteDatabase", __LINE__,
          errorText(openResult) + QLatin1String("; ") + m_filePathName);
  }
  if (m_sqliteConnection == nullptr) {
    raise("SQLiteDatabase::SQLiteDatabase", __LINE__,
          QLatin1String("m_sqliteConnection == nullptr; ") + m_filePathName);
  }
  const int timeoutResult = sqlite3_busy_timeout(m_sqliteConnection, kBusyTimeoutMillis);
  if (timeoutResult != SQLITE_OK) {
    // The destructor does not run for a constructor that throws, so the connection is closed by
    // hand.
    sqlite3_close(m_sqliteConnection);
    m_sqliteConnection = nullptr;
    raise("SQLiteDatabase::SQLiteDatabase", __LINE__, errorText(timeoutResult));
  }
}

SQLiteDatabase::~SQLiteDatabase() {
  // With an unfinalized statement left, sqlite3_close refuses with SQLITE_BUSY and the connection
  // stays open.
  const int result = sqlite3_close(m_sqliteConnection);
  if (result != SQLITE_OK) {
    qCritical() << errorText(result);
  }
}

void SQLiteDatabase::exec(const QString &sqlText) {
  const int result =
      sqlite3_exec(m_sqliteConnection, sqlText.toUtf8().constData(), nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) {
    // The handler runs before the throw, so it can ask isInTransaction whether the failure also
    // ended the transaction.
    notifyFailure();
    raise("SQLiteDatabase::exec", __LINE__, errorText(result) + QLatin1String("; ") + sqlText);
  }
}

bool SQLiteDatabase::isInTransaction() const {
  return sqlite3_get_autocommit(m_sqliteConnection) == 0;
}

void SQLiteDatabase::setFailureHandler(std::function<void()> handler) {
  m_failureHandler = std::move(handler);
}

void SQLiteDatabase::notifyFailure() const {
  if (m_failureHandler) {
    m_failureHandler();
  }
}

sqlite3_stmt *SQLiteDatabase::prepareStmt(const QString &sqlText) {
  const QByteArray utf8 = sqlText.toUtf8();
  sqlite3_stmt *sqlStatement = nullptr;
  const int result =
      sqlite3_prepare_v3(m_sqliteConnection, utf8.constData(), int(utf8.size()),
                         SQLITE_PREPARE_PERSISTENT, &sqlStatement, nullptr);
  if (result != SQLITE_OK) {
    raise("SQLiteDatabase::prepareStmt", __LINE__,
          errorText(result) + QLatin1String("; ") + sqlText);
  }
  // Empty text or a lone comment compiles without error but yields no statement, so SQLITE_OK
  // alone is not enough.
  if (sqlStatement == nullptr) {
    raise("SQLiteDatabase::prepareStmt", __LINE__,
          QLatin1String("sqlStatement == nullptr; ") + sqlText);
  }
  return sqlStatement;
}

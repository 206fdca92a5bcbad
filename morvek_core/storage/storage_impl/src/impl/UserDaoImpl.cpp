/*
 * Keeps user accounts in the SQLite table USER. The constructor creates the table, so the other
 * methods can rely on it, and each of them gets its statement from the shared DaoContext, binds
 * values in placeholder order and runs it. Reads use SELECT * and pass through readUser, which
 * ties them to the column order of the CREATE TABLE text. The methods that return a set share
 * selectUsers, while the single-row lookups return a default User when nothing matches.
 */
#include "impl/UserDaoImpl.h"

#include "SQLiteStatementWrapper.h"
#include "StartProgress.h"
#include "impl/DaoContext.h"
#include "impl/IndexCreation.h"

namespace storage_impl {

namespace {

// Columns are read by position, so the reads must follow the order of the CREATE TABLE columns.
// Each value goes into a local first because C++ does not fix the order in which constructor
// arguments are evaluated.
User readUser(SQLiteStatementWrapper &row) {
  const qint64 userId = row.readInt64();
  const QString userName = row.readString();
  const QString passwordHash = row.readString();
  const UserStatus status = UserStatus::fromInt(row.readInt32());
  const bool isAdmin = row.readBool();
  const UserProperties properties = UserProperties::fromByteArray(row.readByteArray());
  const qint64 createdUtcMillis = row.readInt64();
  const qint64 lastModifiedUtcMillis = row.readInt64();
  return User(userId, userName, passwordHash, status, isAdmin, properties, createdUtcMillis,
              lastModifiedUtcMillis);
}

}  // namespace

UserDaoImpl::UserDaoImpl(DaoContext *daoContext) : m_daoContext(daoContext) {
  // IF NOT EXISTS leaves an existing table as it is, so a column changed here does not reach a
  // database that already has the table.
  m_daoContext->exec(QStringLiteral(
      "CREATE TABLE IF NOT EXISTS USER (USER_ID INTEGER PRIMARY KEY, USER_NAME TEXT UNIQUE NOT "
      "NULL, PASSWORD_HASH TEXT NOT NULL, ACCOUNT_STATUS INTEGER NOT NULL, IS_ADMIN INTEGER NOT "
      "NULL, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS "
      "INTEGER NOT NULL)"));
  createIndexes(m_daoContext, QStringLiteral("USER"),
                {QStringLiteral("USER_NAME"), QStringLiteral("IS_ADMIN")});
}

qint64 UserDaoImpl::nextUserId() {
  return m_daoContext->nextEntityId(EntityType::User);
}

// An upsert on the id rather than INSERT OR REPLACE: REPLACE would silently delete another
// user who holds the same name, while this raises on the name's UNIQUE constraint.
void UserDaoImpl::insertOrReplaceUser(const User &user) {
  // With user 5 named "a" stored, writing user 5 as "b" updates that row in place, while writing
  // user 6 as "a" fails.
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "INSERT INTO USER (USER_ID, USER_NAME, PASSWORD_HASH, ACCOUNT_STATUS, IS_ADMIN, "
      "PROPERTIES, CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?, ?, "
      "?) ON CONFLICT (USER_ID) DO UPDATE SET USER_NAME = excluded.USER_NAME, PASSWORD_HASH = "
      "excluded.PASSWORD_HASH, ACCOUNT_STATUS = excluded.ACCOUNT_STATUS, IS_ADMIN = "
      "excluded.IS_ADMIN, PROPERTIES = excluded.PROPERTIES, CREATED_UTC_MILLIS = "
      "excluded.CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS = "
      "excluded.LAST_MODIFIED_UTC_MILLIS")));
  // The eight binds fill the placeholders in call order and must match the column list above.
  statement.bind(user.userId());
  statement.bind(user.userName());
  statement.bind(user.passwordHash());
  statement.bind(user.status().toInt());
  statement.bind(user.isAdmin());
  statement.bind(user.properties().toByteArray());
  statement.bind(user.createdUtcMillis());
  statement.bind(user.lastModifiedUtcMillis());
  statement.exec();
}

void UserDaoImpl::deleteUserByUserId(qint64 userId) {
  SQLiteStatementWrapper statement(
      m_daoContext->statement(QStringLiteral("DELETE FROM USER WHERE USER_ID = ?")));
  statement.bind(userId);
  statement.exec();
}

User UserDaoImpl::selectUserByUserId(qint64 userId) {
  SQLiteStatementWrapper statement(
      m_daoContext->statement(QStringLiteral("SELECT * FROM USER WHERE USER_ID = ?")));
  statement.bind(userId);
  // The row has to be stepped to before readUser can read its columns.
  return statement.nextRow() ? readUser(statement) : User();
}

User UserDaoImpl::selectUserByUserName(const QString &userName) {
  SQLiteStatementWrapper statement(
      m_daoContext->statement(QStringLiteral("SELECT * FROM USER WHERE USER_NAME = ?")));
  statement.bind(userName);
  // The UNIQUE constraint on USER_NAME means at most one row can match, and SQLite's default
  // collation compares names case-sensitively.
  return statement.nextRow() ? readUser(statement) : User();
}

UserSet UserDaoImpl::selectAllUsers() {
  return selectUsers(QStringLiteral("SELECT * FROM USER ORDER BY USER_ID ASC"));
}

UserSet UserDaoImpl::selectUsersByAdminFlag(bool isAdmin) {
  // Any non-zero flag counts as admin. The column is NOT NULL, so each user falls into exactly one
  // of the two queries.
  return selectUsers(isAdmin
                         ? QStringLiteral("SELECT * FROM USER WHERE IS_ADMIN != 0 ORDER BY "
                                          "USER_ID ASC")
                         : QStringLiteral("SELECT * FROM USER WHERE IS_ADMIN = 0 ORDER BY "
                                          "USER_ID ASC"));
}

// The text must select all USER columns in table order and hold no placeholders, as nothing is
// bound here.
UserSet UserDaoImpl::selectUsers(const QString &sqlText) {
  SQLiteStatementWrapper statement(m_daoContext->statement(sqlText));
  UserSet users;
  while (statement.nextRow()) {
    users.insert(readUser(statement));
    // Checked after the insert, so the size is at least 1 and an empty result reports nothing.
    if (users.size() % StartProgress::kRowsPerReport == 0) {
      StartProgress::report();
    }
  }
  return users;
}

}  // namespace storage_impl

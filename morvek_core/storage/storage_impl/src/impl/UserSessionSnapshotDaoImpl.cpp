/*
 * Persists user sessions in the table USER_SESSION_SNAPSHOT so that they can be listed, added and
 * removed by session or by user. Session ids are raw bytes in memory and hex characters in the
 * database, so the writes encode them and the read decodes them. All statements come from the
 * DaoContext, after the constructor has created the table.
 */
#include "impl/UserSessionSnapshotDaoImpl.h"

#include <QDebug>

#include "ByteArrayUtil.h"
#include "SQLiteStatementWrapper.h"
#include "impl/DaoContext.h"

namespace storage_impl {

namespace {

// A malformed id does not fail the read: the snapshot comes back with an empty session id.
UserSessionSnapshot readUserSessionSnapshot(SQLiteStatementWrapper &row) {
  const QString userSessionIdHex = row.readString();
  QByteArray userSessionId;
  // The remaining columns are still read after a parse failure, so one bad id does not stop the
  // other snapshots from loading.
  if (!ByteArrayUtil::fromHex(userSessionIdHex.toUtf8(), &userSessionId)) {
    qCritical() << "Cannot parse userSessionIdHex:" << userSessionIdHex;
  }
  const qint64 userId = row.readInt64();
  const UserSessionSnapshotProperties properties =
      UserSessionSnapshotProperties::fromByteArray(row.readByteArray());
  const qint64 lastAccessedByClientUtcMillis = row.readInt64();
  return UserSessionSnapshot(userSessionId, userId, properties, lastAccessedByClientUtcMillis);
}

}  // namespace

UserSessionSnapshotDaoImpl::UserSessionSnapshotDaoImpl(DaoContext *daoContext)
    : m_daoContext(daoContext) {
  // The foreign key means the user's row must exist before a session of that user is stored, as
  // long as SQLite enforces foreign keys.
  m_daoContext->exec(QStringLiteral(
      "CREATE TABLE IF NOT EXISTS USER_SESSION_SNAPSHOT (USER_SESSION_ID TEXT PRIMARY KEY, "
      "USER_ID INTEGER NOT NULL, PROPERTIES BLOB NOT NULL, LAST_ACCESSED_BY_CLIENT_UTC_MILLIS "
      "INTEGER NOT NULL, FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID))"));
}

QList<UserSessionSnapshot> UserSessionSnapshotDaoImpl::selectAllUserSessionSnapshots() {
  // There is no ORDER BY, so callers cannot rely on the order of the list.
  SQLiteStatementWrapper statement(
      m_daoContext->statement(QStringLiteral("SELECT * FROM USER_SESSION_SNAPSHOT")));
  QList<UserSessionSnapshot> snapshots;
  while (statement.nextRow()) {
    snapshots.append(readUserSessionSnapshot(statement));
  }
  return snapshots;
}

void UserSessionSnapshotDaoImpl::insertUserSessionSnapshot(
    const UserSessionSnapshot &userSessionSnapshot) {
  // A plain INSERT: a session id that is already stored breaks the primary key instead of
  // replacing the row.
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "INSERT INTO USER_SESSION_SNAPSHOT (USER_SESSION_ID, USER_ID, PROPERTIES, "
      "LAST_ACCESSED_BY_CLIENT_UTC_MILLIS) VALUES (?, ?, ?, ?)")));
  // The bytes 0A FF are bound as the four characters 0aff.
  statement.bind(userSessionSnapshot.userSessionId().toHex());
  statement.bind(userSessionSnapshot.userId());
  statement.bind(userSessionSnapshot.properties().toByteArray());
  statement.bind(userSessionSnapshot.lastAccessedByClientUtcMillis());
  statement.exec();
}

void UserSessionSnapshotDaoImpl::deleteUserSessionSnapshotByUserSessionId(
    const QByteArray &userSessionId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("DELETE FROM USER_SESSION_SNAPSHOT WHERE USER_SESSION_ID = ?")));
  // Must use the same encoding as the insert; raw bytes or upper-case hex would match no row.
  statement.bind(userSessionId.toHex());
  statement.exec();
}

void UserSessionSnapshotDaoImpl::deleteUserSessionSnapshotsByUserId(qint64 userId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("DELETE FROM USER_SESSION_SNAPSHOT WHERE USER_ID = ?")));
  statement.bind(userId);
  // Removes all sessions of the user; having none is not an error.
  statement.exec();
}

void UserSessionSnapshotDaoImpl::deleteAllUserSessionSnapshots() {
  SQLiteStatementWrapper statement(
      m_daoContext->statement(QStringLiteral("DELETE FROM USER_SESSION_SNAPSHOT")));
  statement.exec();
}

}  // namespace storage_impl

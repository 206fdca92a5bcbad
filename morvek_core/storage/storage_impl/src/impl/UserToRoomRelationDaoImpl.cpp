/*
 * Stores which users belong to which rooms, one row per user and room pair, in
 * USER_TO_ROOM_RELATION. Simple lookups bind their keys and collect rows through readRelations,
 * while the read of the whole table has its own loop to log and report progress. Two further
 * queries join the table with itself on the room to find what users have in common. Whole-row
 * reads use SELECT * and so depend on the column order of the CREATE TABLE text.
 */
#include "impl/UserToRoomRelationDaoImpl.h"

#include <QDebug>
#include <QElapsedTimer>

#include "EntityIdToLastModifiedMap.h"
#include "PercentUtil.h"
#include "SQLiteStatementWrapper.h"
#include "StartProgress.h"
#include "impl/DaoContext.h"
#include "impl/IndexCreation.h"

namespace storage_impl {

namespace {

// Rows between two progress lines in the log when the whole table is read.
constexpr qsizetype kProgressLogStep = 50000;

// Reads by position: user id, room id, properties, as in the CREATE TABLE text.
UserToRoomRelation readRelation(SQLiteStatementWrapper &row) {
  const qint64 userId = row.readInt64();
  const qint64 roomId = row.readInt64();
  const UserToRoomRelationProperties properties =
      UserToRoomRelationProperties::fromByteArray(row.readByteArray());
  return UserToRoomRelation(userId, roomId, properties);
}

// Expects a statement whose parameters are already bound and reads it to the end; no rows give an
// empty set.
UserToRoomRelationSet readRelations(SQLiteStatementWrapper &statement) {
  UserToRoomRelationSet relations;
  while (statement.nextRow()) {
    relations.insert(readRelation(statement));
  }
  return relations;
}

}  // namespace

UserToRoomRelationDaoImpl::UserToRoomRelationDaoImpl(DaoContext *daoContext)
    : m_daoContext(daoContext) {
  m_daoContext->exec(QStringLiteral(
      "CREATE TABLE IF NOT EXISTS USER_TO_ROOM_RELATION (USER_ID INTEGER NOT NULL, ROOM_ID "
      "INTEGER NOT NULL, PROPERTIES BLOB, PRIMARY KEY (USER_ID, ROOM_ID), FOREIGN KEY (USER_ID) "
      "REFERENCES USER (USER_ID), FOREIGN KEY (ROOM_ID) REFERENCES ROOM (ROOM_ID))"));
  createIndexes(m_daoContext, QStringLiteral("USER_TO_ROOM_RELATION"),
                {QStringLiteral("USER_ID"), QStringLiteral("ROOM_ID")});
}

void UserToRoomRelationDaoImpl::insertOrReplaceUserToRoomRelation(
    const UserToRoomRelation &relation) {
  // The pair (USER_ID, ROOM_ID) is the only unique key of this table, so REPLACE can only remove
  // the earlier row of the same pair.
  SQLiteStatementWrapper statement(m_daoContext->statement(
      QStringLiteral("INSERT OR REPLACE INTO USER_TO_ROOM_RELATION (USER_ID, ROOM_ID, "
                     "PROPERTIES) VALUES (?, ?, ?)")));
  statement.bind(relation.userId());
  statement.bind(relation.roomId());
  statement.bind(relation.properties().toByteArray());
  statement.exec();
}

void UserToRoomRelationDaoImpl::deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId,
                                                                          qint64 roomId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "DELETE FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? AND ROOM_ID = ?")));
  statement.bind(userId);
  statement.bind(roomId);
  statement.exec();
}

UserToRoomRelationSet UserToRoomRelationDaoImpl::selectUserToRoomRelationsByUserId(
    qint64 userId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "SELECT * FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? ORDER BY ROOM_ID ASC")));
  statement.bind(userId);
  return readRelations(statement);
}

UserToRoomRelationSet UserToRoomRelationDaoImpl::selectUserToRoomRelationsByRoomId(
    qint64 roomId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "SELECT * FROM USER_TO_ROOM_RELATION WHERE ROOM_ID = ? ORDER BY USER_ID ASC")));
  statement.bind(roomId);
  return readRelations(statement);
}

UserToRoomRelationSet UserToRoomRelationDaoImpl::selectUserToRoomRelationsByRoomIds(
    const QList<qint64> &roomIds) {
  // The number of ids varies, so they are written into the SQL text and the statement is built
  // directly on the database instead of being requested from the DaoContext. The ids are integers
  // printed in base 10, so no quoting is needed. SQLite accepts an empty IN () and matches nothing
  // with it.
  SQLiteStatementWrapper statement(
      QStringLiteral("SELECT * FROM USER_TO_ROOM_RELATION WHERE ROOM_ID IN (") +
          int64ListToCommaSeparatedString(roomIds, 10) +
          QStringLiteral(") ORDER BY USER_ID ASC, ROOM_ID ASC"),
      m_daoContext->database());
  return readRelations(statement);
}

UserToRoomRelationSet UserToRoomRelationDaoImpl::selectAllUserToRoomRelations() {
  qint64 total = 0;
  {
    // The inner scope ends the count statement before the long read starts.
    SQLiteStatementWrapper count(m_daoContext->statement(
        QStringLiteral("SELECT COUNT (*) FROM USER_TO_ROOM_RELATION")));
    if (count.nextRow()) {
      total = count.readInt64();
    }
  }
  qDebug() << "Reading" << total << "user-to-room relations...";
  QElapsedTimer elapsed;
  elapsed.start();
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "SELECT * FROM USER_TO_ROOM_RELATION ORDER BY USER_ID ASC, ROOM_ID ASC")));
  UserToRoomRelationSet relations;
  while (statement.nextRow()) {
    relations.insert(readRelation(statement));
    const qsizetype size = relations.size();
    // With 120000 rows this logs at 50000, 100000 and, through the comparison with the total,
    // 120000. An empty table never enters the loop, so no percentage is computed from a total of
    // 0.
    if (size % kProgressLogStep == 0 || size == total) {
      qDebug().noquote() << size << "-" << formatPercent(double(size), double(total));
    }
    if (size % StartProgress::kRowsPerReport == 0) {
      StartProgress::report();
    }
  }
  qDebug() << "Done. Read" << relations.size() << "user-to-room relations in"
           << elapsed.elapsed() << "millis.";
  return relations;
}

UserToRoomRelation UserToRoomRelationDaoImpl::selectUserToRoomRelationByUserIdAndRoomId(
    qint64 userId, qint64 roomId) {
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "SELECT * FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? AND ROOM_ID = ?")));
  statement.bind(userId);
  statement.bind(roomId);
  // The pair is the primary key, so there is at most one row; without it a default relation is
  // returned.
  return statement.nextRow() ? readRelation(statement) : UserToRoomRelation();
}

FlatSet<qint64> UserToRoomRelationDaoImpl::selectUserIdsSharingRoomsWithUserId(qint64 userId) {
  // t2 picks the rooms of the given user and t1 everyone in those rooms, the user included. If
  // user 1 is in rooms 1 and 2, user 2 in room 1 and user 3 in both, the result is 1, 2, 3;
  // DISTINCT keeps user 3 from appearing twice.
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "SELECT DISTINCT t1.USER_ID AS uid FROM USER_TO_ROOM_RELATION AS t1 INNER JOIN "
      "USER_TO_ROOM_RELATION AS t2 ON t1.ROOM_ID = t2.ROOM_ID WHERE t2.USER_ID = ? ORDER BY "
      "uid ASC")));
  statement.bind(userId);
  QList<qint64> userIds;
  while (statement.nextRow()) {
    userIds.append(statement.readInt64());
  }
  // A user without rooms matches nothing in the join; adding the id here keeps the rule that the
  // result always contains the user.
  if (userIds.isEmpty()) {
    userIds.append(userId);
  }
  return FlatSet<qint64>(userIds);
}

FlatSet<qint64> UserToRoomRelationDaoImpl::selectPrivateRoomIdsByUserIds(qint64 userId,
                                                                         qint64 otherUserId) {
  // With equal ids the join would pair each relation with itself and return the user's own rooms.
  if (userId == otherUserId) {
    return {};
  }
  // The LEFT JOIN and the IS NULL test keep shared rooms that have no ROOM row; the type
  // comparison alone would yield NULL for them and drop them. Each user has at most one relation
  // per room, so a room comes back once without DISTINCT.
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "SELECT t1.ROOM_ID FROM USER_TO_ROOM_RELATION AS t1 INNER JOIN USER_TO_ROOM_RELATION AS "
      "t2 ON t1.ROOM_ID = t2.ROOM_ID LEFT JOIN ROOM ON ROOM.ROOM_ID = t1.ROOM_ID WHERE "
      "t1.USER_ID = ? AND t2.USER_ID = ? AND (ROOM.ROOM_ID IS NULL OR ROOM.ROOM_TYPE <> 1) "
      "ORDER BY t1.ROOM_ID ASC")));
  statement.bind(userId);
  statement.bind(otherUserId);
  QList<qint64> roomIds;
  while (statement.nextRow()) {
    roomIds.append(statement.readInt64());
  }
  return FlatSet<qint64>(roomIds);
}

}  // namespace storage_impl

/*
 * Saves and loads rooms in the ROOM table, with ids drawn from the shared counter. The constructor
 * creates the table, after which each method binds its values to a statement from the DaoContext.
 * Room properties are kept as one serialized BLOB, written by toByteArray() and read back by
 * fromByteArray(), so the two must stay compatible with rows already stored.
 */
#include "impl/RoomDaoImpl.h"

#include "SQLiteStatementWrapper.h"
#include "impl/DaoContext.h"

namespace storage_impl {

namespace {

// Reads six columns by position after a successful nextRow(); the order has to match the CREATE
// TABLE text.
Room readRoom(SQLiteStatementWrapper &row) {
  const qint64 roomId = row.readInt64();
  const RoomType roomType = RoomType::fromInt(row.readInt32());
  const QString roomName = row.readString();
  const RoomProperties properties = RoomProperties::fromByteArray(row.readByteArray());
  const qint64 createdUtcMillis = row.readInt64();
  const qint64 lastModifiedUtcMillis = row.readInt64();
  return Room(roomId, roomType, roomName, properties, createdUtcMillis, lastModifiedUtcMillis);
}

}  // namespace

RoomDaoImpl::RoomDaoImpl(DaoContext *daoContext) : m_daoContext(daoContext) {
  m_daoContext->exec(QStringLiteral(
      "CREATE TABLE IF NOT EXISTS ROOM (ROOM_ID INTEGER PRIMARY KEY, ROOM_TYPE INTEGER NOT "
      "NULL, ROOM_NAME TEXT, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, "
      "LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)"));
}

// Advances the counter without creating a room, so an id that goes unused leaves a gap.
qint64 RoomDaoImpl::nextRoomId() {
  return m_daoContext->nextEntityId(EntityType::Room);
}

void RoomDaoImpl::insertOrReplaceRoom(const Room &room) {
  // An existing room is replaced as a whole. The creation time is overwritten too, so a caller
  // changing a room must pass the original one along.
  SQLiteStatementWrapper statement(m_daoContext->statement(QStringLiteral(
      "INSERT OR REPLACE INTO ROOM (ROOM_ID, ROOM_TYPE, ROOM_NAME, PROPERTIES, "
      "CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?)")));
  statement.bind(room.roomId());
  statement.bind(room.roomType().toInt());
  statement.bind(room.roomName());
  statement.bind(room.properties().toByteArray());
  statement.bind(room.createdUtcMillis());
  statement.bind(room.lastModifiedUtcMillis());
  statement.exec();
}

Room RoomDaoImpl::selectRoomByRoomId(qint64 roomId) {
  SQLiteStatementWrapper statement(
      m_daoContext->statement(QStringLiteral("SELECT * FROM ROOM WHERE ROOM_ID = ?")));
  statement.bind(roomId);
  if (!statement.nextRow()) {
    // A missing room is reported as a default-constructed Room.
    return Room();
  }
  return readRoom(statement);
}

RoomSet RoomDaoImpl::selectAllRooms() {
  SQLiteStatementWrapper statement(
      m_daoContext->statement(QStringLiteral("SELECT * FROM ROOM ORDER BY ROOM_ID ASC")));
  RoomSet rooms;
  // With no rooms stored, the loop never runs and the set is returned empty.
  while (statement.nextRow()) {
    rooms.insert(readRoom(statement));
  }
  return rooms;
}

// Deleting an id that has no row changes nothing.
void RoomDaoImpl::deleteRoomByRoomId(qint64 roomId) {
  SQLiteStatementWrapper statement(
      m_daoContext->statement(QStringLiteral("DELETE FROM ROOM WHERE ROOM_ID = ?")));
  statement.bind(roomId);
  statement.exec();
}

}  // namespace storage_impl

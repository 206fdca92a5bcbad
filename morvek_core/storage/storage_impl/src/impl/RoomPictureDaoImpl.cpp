/*
 * Stores one picture per room by translating between RoomPicture and the generic rows of a
 * PictureTable, which is given the table name, the key column and the SQL that creates the table.
 * Writes and reads both pass through PictureTable::Row, where the room id takes the place of the
 * owner id. The remaining calls forward straight to the table.
 */
#include "impl/RoomPictureDaoImpl.h"

namespace storage_impl {

RoomPictureDaoImpl::RoomPictureDaoImpl(DaoContext *daoContext)
    : m_table(daoContext, QStringLiteral("ROOM_PICTURE"), QStringLiteral("ROOM_ID"),
              QStringLiteral("CREATE TABLE IF NOT EXISTS ROOM_PICTURE (ROOM_ID INTEGER PRIMARY "
                             "KEY, IMAGE_DATA BLOB, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER "
                             "NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY "
                             "(ROOM_ID) REFERENCES ROOM (ROOM_ID))")) {}

void RoomPictureDaoImpl::insertOrReplaceRoomPicture(const RoomPicture &roomPicture) {
  PictureTable::Row row;
  row.ownerId = roomPicture.roomId();
  row.imageData = roomPicture.imageData();
  row.createdUtcMillis = roomPicture.createdUtcMillis();
  row.lastModifiedUtcMillis = roomPicture.lastModifiedUtcMillis();
  m_table.insertOrReplace(row);
}

void RoomPictureDaoImpl::deleteRoomPictureByRoomId(qint64 roomId) {
  m_table.deleteByOwnerId(roomId);
}

RoomPicture RoomPictureDaoImpl::selectRoomPictureByRoomId(qint64 roomId) {
  // Filled by the table only when it reports a hit; otherwise the caller gets a default
  // RoomPicture.
  PictureTable::Row row;
  if (!m_table.selectByOwnerId(roomId, &row)) {
    return RoomPicture();
  }
  // The row is used without properties in both directions, so the result carries default ones.
  return RoomPicture(row.ownerId, row.imageData, RoomPictureProperties(), row.createdUtcMillis,
                     row.lastModifiedUtcMillis);
}

QByteArray RoomPictureDaoImpl::selectRoomPictureLastModifiedByRoomIds(
    const QList<qint64> &roomIds) {
  return m_table.lastModifiedDigest(roomIds);
}

qint64 RoomPictureDaoImpl::selectRoomPictureLastModifiedByRoomId(qint64 roomId) {
  return m_table.lastModifiedByOwnerId(roomId);
}

qint64 RoomPictureDaoImpl::countRoomPictures() {
  return m_table.count();
}

}  // namespace storage_impl

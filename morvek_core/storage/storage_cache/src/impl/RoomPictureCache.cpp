/*
 * Passes each picture call straight to the DAO given at construction and holds no pictures, so a
 * write leaves nothing here to bring up to date.
 */
#include "impl/RoomPictureCache.h"

namespace storage_cache_impl {

RoomPictureCache::RoomPictureCache(RoomPictureDao *roomPictureDao)
    : m_roomPictureDao(roomPictureDao) {}

RoomPictureCache::~RoomPictureCache() = default;

void RoomPictureCache::insertOrReplaceRoomPicture(const RoomPicture &roomPicture) {
  m_roomPictureDao->insertOrReplaceRoomPicture(roomPicture);
}

void RoomPictureCache::deleteRoomPictureByRoomId(qint64 roomId) {
  m_roomPictureDao->deleteRoomPictureByRoomId(roomId);
}

RoomPicture RoomPictureCache::selectRoomPictureByRoomId(qint64 roomId) {
  return m_roomPictureDao->selectRoomPictureByRoomId(roomId);
}

// The byte array is handed through as the DAO built it; its layout is not looked at here.
QByteArray RoomPictureCache::selectRoomPictureLastModifiedByRoomIds(
    const QList<qint64> &roomIds) {
  return m_roomPictureDao->selectRoomPictureLastModifiedByRoomIds(roomIds);
}

qint64 RoomPictureCache::selectRoomPictureLastModifiedByRoomId(qint64 roomId) {
  return m_roomPictureDao->selectRoomPictureLastModifiedByRoomId(roomId);
}

qint64 RoomPictureCache::countRoomPictures() { return m_roomPictureDao->countRoomPictures(); }

// The 0 is part of a constant text, not a count; countRoomPictures asks the DAO for the real
// number.
QString RoomPictureCache::toString() const { return QStringLiteral("RoomPictureCache[0]"); }

}  // namespace storage_cache_impl

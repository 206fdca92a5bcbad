/*
 * Keeps the room table in one lazily loaded set that answers the reads. A write notes the old
 * room, goes to the DAO, then changes the set and last calls the callback, which therefore sees
 * the new state. If the DAO throws, neither the set nor the callback is reached.
 */
#include "impl/RoomCache.h"

#include "ToStringBuilder.h"

namespace storage_cache_impl {

RoomCache::RoomCache(RoomDao *roomDao) : m_roomDao(roomDao) {}

RoomCache::~RoomCache() = default;

qint64 RoomCache::nextRoomId() { return m_roomDao->nextRoomId(); }

void RoomCache::insertOrReplaceRoom(const Room &room) {
  // Copied before the write, because the set is about to lose the old version.
  const std::optional<Room> oldRoom = heldRoom(room.roomId());
  m_roomDao->insertOrReplaceRoom(room);
  roomSet().insert(room);
  onRoomChanged(room.roomId(), oldRoom, room);
}

Room RoomCache::selectRoomByRoomId(qint64 roomId) { return roomSet().roomByRoomId(roomId); }

RoomSet RoomCache::selectAllRooms() { return roomSet(); }

void RoomCache::deleteRoomByRoomId(qint64 roomId) {
  const std::optional<Room> oldRoom = heldRoom(roomId);
  m_roomDao->deleteRoomByRoomId(roomId);
  roomSet().remove(roomId);
  onRoomChanged(roomId, oldRoom, Room());
}

void RoomCache::setRoomChangedCallback(RoomChangedCallback callback) {
  m_roomChangedCallback = std::move(callback);
}

std::optional<Room> RoomCache::heldRoom(qint64 roomId) const {
  // Going through roomSet() here would load the table and blur "not held" with "no such room".
  if (!m_roomSetPtr) {
    return std::nullopt;
  }
  return m_roomSetPtr->roomByRoomId(roomId);
}

void RoomCache::onRoomChanged(qint64 roomId, const std::optional<Room> &oldRoom,
                              const Room &newRoom) {
  if (m_roomChangedCallback) {
    // The pointer leads into a local of the calling write method, so the callback must not keep
    // it.
    m_roomChangedCallback(roomId, oldRoom ? &*oldRoom : nullptr, newRoom);
  }
}

void RoomCache::clear() { m_roomSetPtr.reset(); }

QString RoomCache::toString() const {
  ToStringBuilder builder(QStringLiteral("RoomCache"));
  if (m_roomSetPtr) {
    builder.add(QStringLiteral("m_roomSetPtr->size()"), QString::number(m_roomSetPtr->size()));
  }
  return builder.toString();
}

RoomSet &RoomCache::roomSet() {
  if (!m_roomSetPtr) {
    // If the read throws, the pointer stays empty and the next access tries again.
    m_roomSetPtr = std::make_unique<RoomSet>(m_roomDao->selectAllRooms());
  }
  return *m_roomSetPtr;
}

}  // namespace storage_cache_impl

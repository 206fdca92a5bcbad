#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "RoomDao.h"

namespace storage_cache_impl {

// Holds the whole ROOM table once read; writes reach the DAO first, memory after.
class RoomCache : public RoomDao {
 public:
  // Told after every room write that reached the database: the room as held before (null
  // pointer when the table was not held yet; a null room when there was none) and after (a
  // null room after a delete).
  using RoomChangedCallback =
      std::function<void(qint64 roomId, const Room *oldRoom, const Room &newRoom)>;

  // `roomDao` is the SQLite DAO; not owned.
  explicit RoomCache(RoomDao *roomDao);
  ~RoomCache() override;

  qint64 nextRoomId() override;
  void insertOrReplaceRoom(const Room &room) override;
  Room selectRoomByRoomId(qint64 roomId) override;
  RoomSet selectAllRooms() override;
  void deleteRoomByRoomId(qint64 roomId) override;

  void setRoomChangedCallback(RoomChangedCallback callback);

  // Forgets the table; the next access reads it again.
  void clear();
  QString toString() const;

 private:
  RoomSet &roomSet();
  void onRoomChanged(qint64 roomId, const std::optional<Room> &oldRoom, const Room &newRoom);
  std::optional<Room> heldRoom(qint64 roomId) const;

  RoomDao *m_roomDao;
  std::unique_ptr<RoomSet> m_roomSetPtr;
  RoomChangedCallback m_roomChangedCallback;
};

}  // namespace storage_cache_impl

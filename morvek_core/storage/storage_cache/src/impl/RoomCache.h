#pragma once

#include <QString>
#include <memory>

#include "RoomDao.h"

namespace storage_cache_impl {

// Holds the whole ROOM table once read; writes reach the DAO first, memory after.
class RoomCache : public RoomDao {
 public:
  // `roomDao` is the SQLite DAO; not owned.
  explicit RoomCache(RoomDao *roomDao);
  ~RoomCache() override;

  qint64 nextRoomId() override;
  void insertOrReplaceRoom(const Room &room) override;
  Room selectRoomByRoomId(qint64 roomId) override;
  RoomSet selectAllRooms() override;
  void deleteRoomByRoomId(qint64 roomId) override;

  // Forgets the table; the next access reads it again.
  void clear();
  QString toString() const;

 private:
  RoomSet &roomSet();

  RoomDao *m_roomDao;
  std::unique_ptr<RoomSet> m_roomSetPtr;
};

}  // namespace storage_cache_impl

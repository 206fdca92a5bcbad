#pragma once

#include <QtGlobal>

#include "Room.h"
#include "RoomSet.h"

// The table ROOM.
class RoomDao {
 public:
  virtual ~RoomDao() = default;

  virtual qint64 nextRoomId() = 0;
  virtual void insertOrReplaceRoom(const Room &room) = 0;
  // The null room when there is no row.
  virtual Room selectRoomByRoomId(qint64 roomId) = 0;
  virtual RoomSet selectAllRooms() = 0;
  virtual void deleteRoomByRoomId(qint64 roomId) = 0;
};

/*
 * Declares the SQLite-backed room store; the class keeps a raw DaoContext pointer and declares no
 * destructor, so it doesn't own the context.
 */
#pragma once

#include "RoomDao.h"

namespace storage_impl {

class DaoContext;

class RoomDaoImpl : public RoomDao {
 public:
  // Creates the table when missing.
  explicit RoomDaoImpl(DaoContext *daoContext);

  qint64 nextRoomId() override;
  void insertOrReplaceRoom(const Room &room) override;
  Room selectRoomByRoomId(qint64 roomId) override;
  RoomSet selectAllRooms() override;
  void deleteRoomByRoomId(qint64 roomId) override;

 private:
  DaoContext *m_daoContext;
};

}  // namespace storage_impl

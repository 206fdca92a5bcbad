/*
 * Declares the store for room pictures, a thin typed layer over the PictureTable it holds by
 * value. The table is built together with this object and shares its lifetime, while the context
 * is only handed on.
 */
#pragma once

#include "RoomPictureDao.h"
#include "impl/PictureTable.h"

namespace storage_impl {

class DaoContext;

class RoomPictureDaoImpl : public RoomPictureDao {
 public:
  // Creates the table when missing.
  explicit RoomPictureDaoImpl(DaoContext *daoContext);

  void insertOrReplaceRoomPicture(const RoomPicture &roomPicture) override;
  void deleteRoomPictureByRoomId(qint64 roomId) override;
  RoomPicture selectRoomPictureByRoomId(qint64 roomId) override;
  QByteArray selectRoomPictureLastModifiedByRoomIds(const QList<qint64> &roomIds) override;
  qint64 selectRoomPictureLastModifiedByRoomId(qint64 roomId) override;
  qint64 countRoomPictures() override;

 private:
  PictureTable m_table;
};

}  // namespace storage_impl

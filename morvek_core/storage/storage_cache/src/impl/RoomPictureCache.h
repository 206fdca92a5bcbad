#pragma once

#include <QString>

#include "RoomPictureDao.h"

namespace storage_cache_impl {

// Pictures are large and read rarely: every call goes to the database.
class RoomPictureCache : public RoomPictureDao {
 public:
  // `roomPictureDao` is the SQLite DAO; not owned.
  explicit RoomPictureCache(RoomPictureDao *roomPictureDao);
  ~RoomPictureCache() override;

  void insertOrReplaceRoomPicture(const RoomPicture &roomPicture) override;
  void deleteRoomPictureByRoomId(qint64 roomId) override;
  RoomPicture selectRoomPictureByRoomId(qint64 roomId) override;
  QByteArray selectRoomPictureLastModifiedByRoomIds(const QList<qint64> &roomIds) override;
  qint64 selectRoomPictureLastModifiedByRoomId(qint64 roomId) override;
  qint64 countRoomPictures() override;

  QString toString() const;

 private:
  RoomPictureDao *m_roomPictureDao;
};

}  // namespace storage_cache_impl

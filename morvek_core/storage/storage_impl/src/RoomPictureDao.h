#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include "RoomPicture.h"

// The table ROOM_PICTURE, one picture per room.
class RoomPictureDao {
 public:
  virtual ~RoomPictureDao() = default;

  virtual void insertOrReplaceRoomPicture(const RoomPicture &roomPicture) = 0;
  virtual void deleteRoomPictureByRoomId(qint64 roomId) = 0;
  // The null picture when there is none.
  virtual RoomPicture selectRoomPictureByRoomId(qint64 roomId) = 0;
  // SHA-1 over the (room id, last modified) pairs of the listed rooms' pictures in ascending
  // id order; ids without a picture add nothing, repeated ids count once.
  virtual QByteArray selectRoomPictureLastModifiedByRoomIds(const QList<qint64> &roomIds) = 0;
  // -1 when the room has no picture.
  virtual qint64 selectRoomPictureLastModifiedByRoomId(qint64 roomId) = 0;
  virtual qint64 countRoomPictures() = 0;
};

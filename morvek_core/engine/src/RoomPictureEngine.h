#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QtGlobal>

#include "RoomPicture.h"
#include "RoomPictureProperties.h"

// The sub-engine of room pictures, reached through Engine::roomPictureEngine. One picture per
// room; a picture is refused for a room that is not stored.
class RoomPictureEngine : public QObject {
 public:
  explicit RoomPictureEngine(QObject *parent = nullptr);
  ~RoomPictureEngine() override;

  // Stores the picture as given, its times included.
  virtual void createOrUpdateRoomPicture(const RoomPicture &roomPicture) = 0;
  // Keeps the creation time of a stored picture; last modified now.
  virtual void createOrUpdateRoomPicture(qint64 roomId, const QByteArray &imageData,
                                         const RoomPictureProperties &properties) = 0;
  // Raises the deleted event whether or not a picture was stored.
  virtual void deleteRoomPictureByRoomId(qint64 roomId) = 0;
  // The null picture when there is none.
  virtual RoomPicture roomPictureByRoomId(qint64 roomId) = 0;
  // A digest over the listed rooms' pictures' last-modified times.
  virtual QByteArray roomPictureLastModifiedByRoomIds(const QList<qint64> &roomIds) = 0;
  // -1 when the room has no picture.
  virtual qint64 roomPictureLastModifiedByRoomId(qint64 roomId) = 0;
  virtual qint64 roomPictureCount() = 0;
};

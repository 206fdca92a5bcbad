/*
 * Declares the room picture part of the engine: public operations that override the abstract
 * interface, a signal for changes, and private helpers that the two storing overloads share.
 */
#pragma once

#include <QObject>

#include "EngineEvent.h"
#include "RoomPictureEngine.h"

class RoomPictureDao;
class StorageCache;

namespace engine_impl {

class EngineImpl;

class RoomPictureEngineImpl : public RoomPictureEngine {
  Q_OBJECT

 public:
  RoomPictureEngineImpl(StorageCache *storage, EngineImpl *engine);
  ~RoomPictureEngineImpl() override;

  void createOrUpdateRoomPicture(const RoomPicture &roomPicture) override;
  void createOrUpdateRoomPicture(qint64 roomId, const QByteArray &imageData,
                                 const RoomPictureProperties &properties) override;
  void deleteRoomPictureByRoomId(qint64 roomId) override;
  RoomPicture roomPictureByRoomId(qint64 roomId) override;
  QByteArray roomPictureLastModifiedByRoomIds(const QList<qint64> &roomIds) override;
  qint64 roomPictureLastModifiedByRoomId(qint64 roomId) override;
  qint64 roomPictureCount() override;

 signals:
  void engineEvent(const EngineEvent &event);

 private:
  // Asked from the storage on each use instead of being kept in a field.
  RoomPictureDao *dao();
  // The room is stored; logs otherwise.
  bool hasRoom(qint64 roomId);
  // Writes the row, then emits the update event; the room must be known to exist.
  void storeRoomPicture(const RoomPicture &roomPicture);

  // Both are plain pointers that this class does not delete.
  StorageCache *m_storage;
  EngineImpl *m_engine;
};

}  // namespace engine_impl

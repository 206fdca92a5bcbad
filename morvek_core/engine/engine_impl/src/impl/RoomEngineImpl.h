#pragma once

#include <QList>
#include <QObject>

#include "EngineEvent.h"
#include "EntityIdRange.h"
#include "RoomEngine.h"

class RoomDao;
class StorageCache;

namespace engine_impl {

class EngineImpl;

class RoomEngineImpl : public RoomEngine {
  Q_OBJECT

 public:
  RoomEngineImpl(StorageCache *storage, EngineImpl *engine);
  ~RoomEngineImpl() override;

  qint64 nextRoomId() override;
  void createRoom(const Room &room, const UserToRoomRelationSet &userToRoomRelations) override;
  void createPrivateRoom(qint64 userId, qint64 otherUserId) override;
  void updateRoom(const Room &room) override;
  void deleteRoomByRoomId(qint64 roomId) override;
  void clearChatHistory(qint64 roomId, const TimeRange &timeRange) override;

  Room roomByRoomId(qint64 roomId) override;
  Room findPrivateRoomByUserIds(qint64 userId, qint64 otherUserId) const override;
  RoomSet roomsByRoomIds(const QList<qint64> &roomIds) override;
  RoomSet roomsByUserId(qint64 userId) override;
  RoomSet roomsByUserIdAndRoomType(qint64 userId, RoomType roomType) override;
  FlatSet<qint64> roomIdsByUserIdAndRoomType(qint64 userId, RoomType roomType) override;
  RoomSet allRooms() override;
  bool isUserInRoom(qint64 userId, qint64 roomId) override;

 signals:
  void engineEvent(const EngineEvent &event);

 private:
  RoomDao *dao() const;
  // The upload tasks, then the download tasks of the attachments, each with its own event.
  void deleteTasksOfAttachments(const FlatSet<qint64> &attachmentIds);
  // The top-level messages of the range, each after its replies; empty for a null range.
  QList<qint64> textMessageIdsToClear(qint64 roomId, const EntityIdRange &range);

  StorageCache *m_storage;
  EngineImpl *m_engine;
};

}  // namespace engine_impl

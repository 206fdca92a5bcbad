#pragma once

#include <QList>
#include <QObject>
#include <QtGlobal>

#include "FlatSet.h"
#include "Room.h"
#include "RoomSet.h"
#include "RoomType.h"
#include "TimeRange.h"
#include "UserToRoomRelationSet.h"

// The sub-engine of rooms, reached through Engine::roomEngine. A Private room is the chat of
// two users, a Public room a group. Changes refuse with one Critical log line and no event.
class RoomEngine : public QObject {
 public:
  explicit RoomEngine(QObject *parent = nullptr);
  ~RoomEngine() override;

  virtual qint64 nextRoomId() = 0;
  // The room with its first members, which raise no membership events. Everything is checked
  // before anything is written.
  virtual void createRoom(const Room &room, const UserToRoomRelationSet &userToRoomRelations) = 0;
  // Refused when the two users already share a private room.
  virtual void createPrivateRoom(qint64 userId, qint64 otherUserId) = 0;
  virtual void updateRoom(const Room &room) = 0;
  // With the room's picture, memberships, text messages, attachments and their tasks.
  virtual void deleteRoomByRoomId(qint64 roomId) = 0;
  // Deletes the top-level messages created in the time range, with their replies and
  // attachments.
  virtual void clearChatHistory(qint64 roomId, const TimeRange &timeRange) = 0;

  // The null room when there is none.
  virtual Room roomByRoomId(qint64 roomId) = 0;
  // The private room of the two users with the smallest id, or the null room.
  virtual Room findPrivateRoomByUserIds(qint64 userId, qint64 otherUserId) const = 0;
  // Unknown ids are skipped.
  virtual RoomSet roomsByRoomIds(const QList<qint64> &roomIds) = 0;
  // The rooms the user is a member of, ascending room id.
  virtual RoomSet roomsByUserId(qint64 userId) = 0;
  virtual RoomSet roomsByUserIdAndRoomType(qint64 userId, RoomType roomType) = 0;
  virtual FlatSet<qint64> roomIdsByUserIdAndRoomType(qint64 userId, RoomType roomType) = 0;
  virtual RoomSet allRooms() = 0;
  virtual bool isUserInRoom(qint64 userId, qint64 roomId) = 0;
};

#pragma once

#include <QList>
#include <QtGlobal>

#include "FlatSet.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationSet.h"

// The table USER_TO_ROOM_RELATION: room membership, one row per (user, room).
class UserToRoomRelationDao {
 public:
  virtual ~UserToRoomRelationDao() = default;

  virtual void insertOrReplaceUserToRoomRelation(const UserToRoomRelation &relation) = 0;
  virtual void deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
  virtual UserToRoomRelationSet selectUserToRoomRelationsByUserId(qint64 userId) = 0;
  virtual UserToRoomRelationSet selectUserToRoomRelationsByRoomId(qint64 roomId) = 0;
  virtual UserToRoomRelationSet selectUserToRoomRelationsByRoomIds(
      const QList<qint64> &roomIds) = 0;
  // The whole table, logging its progress: read once at start-up.
  virtual UserToRoomRelationSet selectAllUserToRoomRelations() = 0;
  // The null relation when there is none.
  virtual UserToRoomRelation selectUserToRoomRelationByUserIdAndRoomId(qint64 userId,
                                                                       qint64 roomId) = 0;
  // The members of every room of the user; always holds the user itself.
  virtual FlatSet<qint64> selectUserIdsSharingRoomsWithUserId(qint64 userId) = 0;
  // The rooms that both users are members of and that are private or have no ROOM row (which
  // only a write around the foreign keys leaves, and which the caller reports), ascending.
  // Empty when the two ids are equal.
  virtual FlatSet<qint64> selectPrivateRoomIdsByUserIds(qint64 userId, qint64 otherUserId) = 0;
};

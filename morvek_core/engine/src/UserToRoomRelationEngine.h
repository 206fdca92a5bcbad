#pragma once

#include <QList>
#include <QObject>
#include <QtGlobal>

#include "FlatSet.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationSet.h"

// The sub-engine of room membership, reached through Engine::userToRoomRelationEngine. A
// relation is identified by (user id, room id). Changes refuse with one Critical log line and
// no event; every stored change raises one event.
class UserToRoomRelationEngine : public QObject {
 public:
  explicit UserToRoomRelationEngine(QObject *parent = nullptr);
  ~UserToRoomRelationEngine() override;

  // Refused when the pair exists or the user or the room is not stored.
  virtual void createUserToRoomRelation(const UserToRoomRelation &relation) = 0;
  // Refused when the pair does not exist; the stored properties are replaced as given.
  virtual void updateUserToRoomRelation(const UserToRoomRelation &relation) = 0;
  // One event per relation; each tells the users who shared a room with the user before.
  virtual void deleteUserToRoomRelationsByUserId(qint64 userId) = 0;
  // One event per relation; each tells every member the room had before.
  virtual void deleteUserToRoomRelationsByRoomId(qint64 roomId) = 0;
  virtual void deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;

  virtual FlatSet<qint64> roomIdsByUserId(qint64 userId) = 0;
  virtual FlatSet<qint64> userIdsByRoomId(qint64 roomId) = 0;
  // Ascending and unique; always holds the user itself.
  virtual QList<qint64> userIdsSharingRoomsWithUserId(qint64 userId) = 0;
  // The null relation when there is none.
  virtual UserToRoomRelation userToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
  virtual UserToRoomRelationSet userToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds) = 0;
  virtual UserToRoomRelationSet userToRoomRelationsByUserId(qint64 userId) = 0;
  virtual UserToRoomRelationSet userToRoomRelationsByRoomId(qint64 roomId) = 0;
  virtual FlatSet<qint64> moderatorUserIdsByRoomId(qint64 roomId) = 0;
  virtual UserToRoomRelationSet allUserToRoomRelations() = 0;
};

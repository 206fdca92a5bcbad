/*
 * Declares the user-to-room relation part of the engine: writes and lookups keyed by user id, room
 * id or both, with changes reported through the engineEvent signal. The object stores two pointers
 * and no relation data of its own. Deletion by user, by room or by pair shares one private helper
 * that ties the row's removal to its event.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QtGlobal>

#include "EngineEvent.h"
#include "UserToRoomRelationEngine.h"

class StorageCache;
class UserToRoomRelationDao;

namespace engine_impl {

class EngineImpl;

class UserToRoomRelationEngineImpl : public UserToRoomRelationEngine {
  Q_OBJECT

 public:
  UserToRoomRelationEngineImpl(StorageCache *storage, EngineImpl *engine);
  ~UserToRoomRelationEngineImpl() override;

  void createUserToRoomRelation(const UserToRoomRelation &relation) override;
  void updateUserToRoomRelation(const UserToRoomRelation &relation) override;
  void deleteUserToRoomRelationsByUserId(qint64 userId) override;
  void deleteUserToRoomRelationsByRoomId(qint64 roomId) override;
  void deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) override;

  FlatSet<qint64> roomIdsByUserId(qint64 userId) override;
  FlatSet<qint64> userIdsByRoomId(qint64 roomId) override;
  QList<qint64> userIdsSharingRoomsWithUserId(qint64 userId) override;
  UserToRoomRelation userToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
  UserToRoomRelationSet userToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds) override;
  UserToRoomRelationSet userToRoomRelationsByUserId(qint64 userId) override;
  UserToRoomRelationSet userToRoomRelationsByRoomId(qint64 roomId) override;
  FlatSet<qint64> moderatorUserIdsByRoomId(qint64 roomId) override;
  UserToRoomRelationSet allUserToRoomRelations() override;

 signals:
  // Connect directly to read the payload: a queued connection or signal spy copies the argument as
  // EngineEvent, and that copy keeps just the type.
  void engineEvent(const EngineEvent &event);

 private:
  UserToRoomRelationDao *dao();
  // Deletes the row and raises its event.
  void deleteRelation(qint64 userId, qint64 roomId, const FlatSet<qint64> &usersToNotify);

  StorageCache *m_storage;
  EngineImpl *m_engine;
};

}  // namespace engine_impl

/*
 * Decides whether one user may be added to one public room, by combining two other watchers with
 * look-ups in the engine. The requester's right is tested first, then the target user, the room,
 * its type and the existing membership; the first failing test ends the decision and sets the
 * reason.
 */
#include "AddUserToPublicRoomPermissionWatcher.h"

#include "CanUserSelfAddToRoomPermissionWatcher.h"
#include "Engine.h"
#include "ModeratePublicRoomPermissionWatcher.h"
#include "Room.h"
#include "RoomEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

AddUserToPublicRoomPermissionWatcher::AddUserToPublicRoomPermissionWatcher(
    qint64 targetUserId, qint64 roomId, qint64 requesterUserId, Engine *engine, bool skipUserLookUp,
    QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent),
      m_targetUserId(targetUserId),
      m_roomId(roomId),
      m_skipUserLookUp(skipUserLookUp) {
  // Called once the members are set; during the base constructor they are not, and a virtual call
  // would not reach this class's determinePermission.
  updatePermission();
}

PermissionWatcher *AddUserToPublicRoomPermissionWatcher::clone(QObject *parent) const {
  return new AddUserToPublicRoomPermissionWatcher(m_targetUserId, m_roomId, requesterUserId(),
                                                  engine(), m_skipUserLookUp, parent);
}

Permission AddUserToPublicRoomPermissionWatcher::determinePermission() const {
  // Either right is enough, and the second watcher is built only when the first does not grant. A
  // requester with neither gets an empty reason, before anything about the target is looked up.
  if (!ModeratePublicRoomPermissionWatcher(m_roomId, requesterUserId(), engine())
           .permission()
           .isGranted() &&
      !CanUserSelfAddToRoomPermissionWatcher(m_roomId, requesterUserId(), engine())
           .permission()
           .isGranted()) {
    return Permission(false, QString());
  }
  if (!m_skipUserLookUp && engine()->userEngine()->userByUserId(m_targetUserId).isNull()) {
    return Permission(false, QStringLiteral("User is not exists"));
  }
  const Room room = engine()->roomEngine()->roomByRoomId(m_roomId);
  if (room.isNull()) {
    return Permission(false, QStringLiteral("Room is not exists"));
  }
  if (room.roomType() != RoomType::Public) {
    return Permission(false, QStringLiteral("RoomType is not Public"));
  }
  // A null relation means the target is not yet a member, which is the case that may go on.
  if (!engine()
           ->userToRoomRelationEngine()
           ->userToRoomRelationByUserIdAndRoomId(m_targetUserId, m_roomId)
           .isNull()) {
    return Permission(false, QStringLiteral("User is already in Room"));
  }
  return Permission(true, QString());
}

/*
 * Grants or denies the deletion of one room by a chain of early returns, where the first test that
 * matches decides and supplies the reason. Requester and room are looked up afresh at each
 * computation, so only the ids are stored. Active admins are let through first; everyone else
 * needs a relation to the room, whose moderator flag counts only when the room is not private.
 */
#include "DeleteRoomPermissionWatcher.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "Room.h"
#include "RoomEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

DeleteRoomPermissionWatcher::DeleteRoomPermissionWatcher(qint64 roomId, qint64 requesterUserId,
                                                         Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_roomId(roomId) {
  updatePermission();
}

PermissionWatcher *DeleteRoomPermissionWatcher::clone(QObject *parent) const {
  return new DeleteRoomPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission DeleteRoomPermissionWatcher::determinePermission() const {
  const User requester = engine()->userEngine()->userByUserId(requesterUserId());
  if (requester.isNull()) {
    return Permission(false, userNotFoundText(requesterUserId()));
  }
  if (requester.status() != UserStatus::Active) {
    return Permission(false, QStringLiteral("UserStatus must be active."));
  }
  const Room room = engine()->roomEngine()->roomByRoomId(m_roomId);
  if (room.isNull()) {
    return Permission(false, roomNotFoundText(m_roomId));
  }
  // Must stay ahead of the relation lookup, or an admin outside the room would be denied for lack
  // of membership.
  if (isActiveAdmin(requester)) {
    return Permission(true, QString());
  }
  const UserToRoomRelation relation =
      engine()->userToRoomRelationEngine()->userToRoomRelationByUserIdAndRoomId(requesterUserId(),
                                                                                m_roomId);
  if (relation.isNull()) {
    return Permission(false, userToRoomRelationNotFoundText(requesterUserId(), m_roomId));
  }
  if (room.roomType() == RoomType::Private) {
    return Permission(true, QString());
  }
  if (relation.properties().isModerator()) {
    return Permission(true, QString());
  }
  return Permission(false, QStringLiteral("Unhandled RoomType:") + room.roomType().name());
}

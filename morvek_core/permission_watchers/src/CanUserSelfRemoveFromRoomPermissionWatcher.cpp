/*
 * Runs the room checks first, then the requester's role, and falls back to the room's self-removal
 * setting. Moderators of this room pass by role here, just as admins do.
 */
#include "CanUserSelfRemoveFromRoomPermissionWatcher.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "Room.h"
#include "RoomEngine.h"

CanUserSelfRemoveFromRoomPermissionWatcher::CanUserSelfRemoveFromRoomPermissionWatcher(
    qint64 roomId, qint64 requesterUserId, Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_roomId(roomId) {
  updatePermission();
}

PermissionWatcher *CanUserSelfRemoveFromRoomPermissionWatcher::clone(QObject *parent) const {
  return new CanUserSelfRemoveFromRoomPermissionWatcher(m_roomId, requesterUserId(), engine(),
                                                        parent);
}

Permission CanUserSelfRemoveFromRoomPermissionWatcher::determinePermission() const {
  const Room room = engine()->roomEngine()->roomByRoomId(m_roomId);
  if (room.isNull()) {
    return Permission(false, roomNotFoundText(m_roomId));
  }
  // Role does not matter yet: moderators and admins are also refused when the room is not Public.
  if (room.roomType() != RoomType::Public) {
    return Permission(false, QStringLiteral("Only RoomType::Public is allowed"));
  }
  if (isRoomModerator(m_roomId) || isRequesterAdmin()) {
    return Permission(true, QString());
  }
  // Reached only by requesters who are neither moderator nor admin, so turning the setting off
  // binds only them.
  return Permission(room.properties().canUserSelfRemoveFromThisRoom(), QString());
}

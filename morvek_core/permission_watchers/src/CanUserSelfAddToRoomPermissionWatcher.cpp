/*
 * Looks up the room, rules out the cases where joining makes no sense, and only then weighs who is
 * asking. The first two denials carry a reason text, while a refusal by the room's own setting has
 * an empty one.
 */
#include "CanUserSelfAddToRoomPermissionWatcher.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "Room.h"
#include "RoomEngine.h"

CanUserSelfAddToRoomPermissionWatcher::CanUserSelfAddToRoomPermissionWatcher(qint64 roomId,
                                                                             qint64 requesterUserId,
                                                                             Engine *engine,
                                                                             QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_roomId(roomId) {
  updatePermission();
}

PermissionWatcher *CanUserSelfAddToRoomPermissionWatcher::clone(QObject *parent) const {
  return new CanUserSelfAddToRoomPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission CanUserSelfAddToRoomPermissionWatcher::determinePermission() const {
  const Room room = engine()->roomEngine()->roomByRoomId(m_roomId);
  // Must precede any use of the room's type or properties; the denial names the id that was not
  // found.
  if (room.isNull()) {
    return Permission(false, roomNotFoundText(m_roomId));
  }
  // Stands before the admin test, so an admin is also denied for a room that is not Public.
  if (room.roomType() != RoomType::Public) {
    return Permission(false, QStringLiteral("Only RoomType::Public is allowed"));
  }
  if (isRequesterAdmin()) {
    return Permission(true, QString());
  }
  return Permission(room.properties().canUserSelfAddToThisRoom(), QString());
}

/*
 * Decides whether the requester may moderate one room, testing in turn the user, the status, the
 * room, the membership, the room type and last the rights. Each failed test returns at once with
 * its own reason, so the order settles which reason is given when several apply.
 * RemoveUserFromPublicRoomPermissionWatcher builds on this result for removing somebody else.
 */
#include "ModeratePublicRoomPermissionWatcher.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "Room.h"
#include "RoomEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

ModeratePublicRoomPermissionWatcher::ModeratePublicRoomPermissionWatcher(qint64 roomId,
                                                                         qint64 requesterUserId,
                                                                         Engine *engine,
                                                                         QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_roomId(roomId) {
  updatePermission();
}

PermissionWatcher *ModeratePublicRoomPermissionWatcher::clone(QObject *parent) const {
  return new ModeratePublicRoomPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission ModeratePublicRoomPermissionWatcher::determinePermission() const {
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
  const UserToRoomRelation relation =
      engine()->userToRoomRelationEngine()->userToRoomRelationByUserIdAndRoomId(requesterUserId(),
                                                                                m_roomId);
  // Unlike in DeleteRoomPermissionWatcher, membership is tested before admin rights, so an admin
  // who is not in the room is denied.
  if (relation.isNull()) {
    return Permission(false, userToRoomRelationNotFoundText(requesterUserId(), m_roomId));
  }
  if (room.roomType() != RoomType::Public) {
    return Permission(false, QStringLiteral("The meeting room type expected."));
  }
  // The status is known to be Active by now, so the second test comes down to the admin flag.
  if (relation.properties().isModerator() || isActiveAdmin(requester)) {
    return Permission(true, QString());
  }
  return Permission(false, QStringLiteral("Moderator or admin rights required"));
}

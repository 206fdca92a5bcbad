/*
 * Decides whether a member's moderator flag in a public room may be switched to the wanted value.
 * determinePermission checks the requester first, then the room, then the target's membership, and
 * last whether the change is a real one that leaves the room with a moderator. The first failed
 * check supplies the refusal text, so the order settles which reason is given.
 */
#include "SetPublicRoomModeratorPermissionWatcher.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "Room.h"
#include "RoomEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

SetPublicRoomModeratorPermissionWatcher::SetPublicRoomModeratorPermissionWatcher(
    qint64 roomId, qint64 targetUserId, bool isModerator, qint64 requesterUserId, Engine *engine,
    QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent),
      m_roomId(roomId),
      m_targetUserId(targetUserId),
      m_isModerator(isModerator) {
  updatePermission();
}

PermissionWatcher *SetPublicRoomModeratorPermissionWatcher::clone(QObject *parent) const {
  return new SetPublicRoomModeratorPermissionWatcher(m_roomId, m_targetUserId, m_isModerator,
                                                     requesterUserId(), engine(), parent);
}

Permission SetPublicRoomModeratorPermissionWatcher::determinePermission() const {
  UserToRoomRelationEngine *relations = engine()->userToRoomRelationEngine();
  // Admins too must be members of the room.
  const UserToRoomRelation requesterRelation =
      relations->userToRoomRelationByUserIdAndRoomId(requesterUserId(), m_roomId);
  if (requesterRelation.isNull()) {
    return Permission(false, userToRoomRelationNotFoundText(requesterUserId(), m_roomId));
  }
  if (!isRequesterAdmin() && !requesterRelation.properties().isModerator()) {
    return Permission(false, QStringLiteral("Room moderator or Admin privilege required"));
  }
  const Room room = engine()->roomEngine()->roomByRoomId(m_roomId);
  if (room.isNull()) {
    return Permission(false, roomNotFoundText(m_roomId));
  }
  if (room.roomType() == RoomType::Private) {
    return Permission(false, QStringLiteral("Cannot set moderator for private room."));
  }
  const UserToRoomRelation targetRelation =
      relations->userToRoomRelationByUserIdAndRoomId(m_targetUserId, m_roomId);
  if (targetRelation.isNull()) {
    return Permission(false, userToRoomRelationNotFoundText(m_targetUserId, m_roomId));
  }
  // Two of the four combinations of present and wanted state change nothing and are refused. Past
  // them, a wanted value of false means that the target is a moderator now.
  const bool isTargetModerator = targetRelation.properties().isModerator();
  if (isTargetModerator && m_isModerator) {
    return Permission(false, QStringLiteral("The target user is already moderator"));
  }
  if (!isTargetModerator && !m_isModerator) {
    return Permission(false, QStringLiteral("The target user is already not moderator"));
  }
  if (!m_isModerator) {
    // Taking the target out of this local set leaves the moderators that would remain. With
    // moderators 4 and 9 and target 4, 9 remains and the change passes; with 4 alone the set is
    // empty and the change is refused. Making somebody a moderator needs no such check.
    FlatSet<qint64> otherModerators = relations->moderatorUserIdsByRoomId(m_roomId);
    otherModerators.remove(m_targetUserId);
    if (otherModerators.isEmpty()) {
      return Permission(false, QStringLiteral("Cannot disable the last moderator in this room."));
    }
  }
  return Permission(true, QString());
}

/*
 * Decides whether one user may be taken out of a room, either by a moderator or admin or by
 * leaving. Removing somebody else needs the moderation right, leaving needs the room's
 * self-removal setting, and both paths share the membership and last-moderator tests in between.
 * The moderation and self-removal answers come from temporary watchers, whose reasons are dropped.
 */
#include "RemoveUserFromPublicRoomPermissionWatcher.h"

#include "CanUserSelfRemoveFromRoomPermissionWatcher.h"
#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "ModeratePublicRoomPermissionWatcher.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

RemoveUserFromPublicRoomPermissionWatcher::RemoveUserFromPublicRoomPermissionWatcher(
    qint64 targetUserId, qint64 roomId, qint64 requesterUserId, Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent),
      m_targetUserId(targetUserId),
      m_roomId(roomId) {
  updatePermission();
}

PermissionWatcher *RemoveUserFromPublicRoomPermissionWatcher::clone(QObject *parent) const {
  return new RemoveUserFromPublicRoomPermissionWatcher(m_targetUserId, m_roomId, requesterUserId(),
                                                       engine(), parent);
}

Permission RemoveUserFromPublicRoomPermissionWatcher::determinePermission() const {
  const bool isSelfRemoval = m_targetUserId == requesterUserId();
  if (!isSelfRemoval && !ModeratePublicRoomPermissionWatcher(m_roomId, requesterUserId(), engine())
                             .permission()
                             .isGranted()) {
    return Permission(false, QString());
  }
  UserToRoomRelationEngine *relations = engine()->userToRoomRelationEngine();
  const UserToRoomRelation targetRelation =
      relations->userToRoomRelationByUserIdAndRoomId(m_targetUserId, m_roomId);
  if (targetRelation.isNull()) {
    return Permission(false, userToRoomRelationNotFoundText(m_targetUserId, m_roomId));
  }
  // With one moderator the size is 1 and the removal is denied; with two, this test passes. A
  // target who is no moderator skips the count.
  if (targetRelation.properties().isModerator() &&
      relations->moderatorUserIdsByRoomId(m_roomId).size() < 2) {
    return Permission(false,
                      QStringLiteral("Removing last Moderator from Public Room is forbidden"));
  }
  // Moderators and admins who leave need the room's self-removal setting like everybody else.
  if (isSelfRemoval &&
      !CanUserSelfRemoveFromRoomPermissionWatcher(m_roomId, requesterUserId(), engine())
           .permission()
           .isGranted()) {
    // Comes after the last-moderator test, so a sole moderator who tries to leave gets that reason
    // and not this empty one.
    return Permission(false, QString());
  }
  return Permission(true, QString());
}

/*
 * Answers from a single flag in the requester's effective permissions for one room, with no room
 * or membership lookup of its own.
 */
#include "CanSendNudgePermissionWatcher.h"

#include "EffectivePermissions.h"

CanSendNudgePermissionWatcher::CanSendNudgePermissionWatcher(qint64 roomId, qint64 requesterUserId,
                                                             Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_roomId(roomId) {
  updatePermission();
}

PermissionWatcher *CanSendNudgePermissionWatcher::clone(QObject *parent) const {
  return new CanSendNudgePermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission CanSendNudgePermissionWatcher::determinePermission() const {
  // The flag must be exactly Granted. A denial has an empty reason, so callers cannot tell from it
  // why the flag was not granted.
  return Permission(
      effectiveRoomPermissions(requesterUserId(), m_roomId, engine()).m_canSendNudge ==
          PermissionState::Granted,
      QString());
}

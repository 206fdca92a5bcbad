/*
 * Turns one room flag into a permission: the requester's effective flags for the room are fetched
 * on each computation, and a state other than Granted refuses with an empty text. This class
 * itself makes no exception for admins or moderators.
 */
#include "ShareScreenPermissionWatcher.h"

#include "EffectivePermissions.h"

ShareScreenPermissionWatcher::ShareScreenPermissionWatcher(qint64 roomId, qint64 requesterUserId,
                                                           Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_roomId(roomId) {
  updatePermission();
}

PermissionWatcher *ShareScreenPermissionWatcher::clone(QObject *parent) const {
  return new ShareScreenPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission ShareScreenPermissionWatcher::determinePermission() const {
  return Permission(
      effectiveRoomPermissions(requesterUserId(), m_roomId, engine()).m_canShareScreen ==
          PermissionState::Granted,
      QString());
}

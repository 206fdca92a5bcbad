/*
 * Derives the right to watch video over the intercom from the effective room permissions. A member
 * who is no admin is judged by the server's basic private permissions in a private room and by the
 * resolved layers otherwise.
 */
#include "IntercomWatchVideoPermissionWatcher.h"

#include "EffectivePermissions.h"

IntercomWatchVideoPermissionWatcher::IntercomWatchVideoPermissionWatcher(qint64 roomId,
                                                                         qint64 requesterUserId,
                                                                         Engine *engine,
                                                                         QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_roomId(roomId) {
  updatePermission();
}

PermissionWatcher *IntercomWatchVideoPermissionWatcher::clone(QObject *parent) const {
  return new IntercomWatchVideoPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission IntercomWatchVideoPermissionWatcher::determinePermission() const {
  // Inherited has already become Denied at this point, so there are just two states to tell apart.
  return Permission(
      effectiveRoomPermissions(requesterUserId(), m_roomId, engine()).m_canIntercomWatchVideo ==
          PermissionState::Granted,
      QString());
}

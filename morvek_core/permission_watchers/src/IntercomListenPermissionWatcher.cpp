/*
 * Reads one flag of the requester's effective room permissions and turns it into a permission,
 * recomputed from the engine's current data each time.
 */
#include "IntercomListenPermissionWatcher.h"

#include "EffectivePermissions.h"

IntercomListenPermissionWatcher::IntercomListenPermissionWatcher(qint64 roomId,
                                                                 qint64 requesterUserId,
                                                                 Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_roomId(roomId) {
  updatePermission();
}

PermissionWatcher *IntercomListenPermissionWatcher::clone(QObject *parent) const {
  return new IntercomListenPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission IntercomListenPermissionWatcher::determinePermission() const {
  // The reason stays empty, so a missing room, a non-member and a denied flag look alike to the
  // caller.
  return Permission(
      effectiveRoomPermissions(requesterUserId(), m_roomId, engine()).m_canIntercomListen ==
          PermissionState::Granted,
      QString());
}

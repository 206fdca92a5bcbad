/*
 * Lets the requester stream video when the effective room permissions grant it. Membership, user
 * status and the admin case are settled inside effectiveRoomPermissions, so no lookup is repeated
 * here.
 */
#include "IntercomStreamVideoPermissionWatcher.h"

#include "EffectivePermissions.h"

IntercomStreamVideoPermissionWatcher::IntercomStreamVideoPermissionWatcher(qint64 roomId,
                                                                           qint64 requesterUserId,
                                                                           Engine *engine,
                                                                           QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_roomId(roomId) {
  updatePermission();
}

PermissionWatcher *IntercomStreamVideoPermissionWatcher::clone(QObject *parent) const {
  return new IntercomStreamVideoPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission IntercomStreamVideoPermissionWatcher::determinePermission() const {
  // A denied m_canUseIntercom denies this flag too, even when a layer grants streaming itself.
  return Permission(
      effectiveRoomPermissions(requesterUserId(), m_roomId, engine()).m_canIntercomStreamVideo ==
          PermissionState::Granted,
      QString());
}

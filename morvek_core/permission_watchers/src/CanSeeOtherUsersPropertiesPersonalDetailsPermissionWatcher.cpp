/*
 * Turns one global flag of the requester into a grant or a denial without a reason text. The
 * requester id and the engine are the whole input, so clone needs nothing else to build an equal
 * watcher.
 */
#include "CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher.h"

#include "EffectivePermissions.h"

CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher::
    CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher(qint64 requesterUserId,
                                                               Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent) {
  updatePermission();
}

PermissionWatcher *CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher::clone(
    QObject *parent) const {
  return new CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher(requesterUserId(), engine(),
                                                                        parent);
}

Permission CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher::determinePermission() const {
  // Only Granted passes; every other state of the flag is a denial. There is no separate admin
  // branch here.
  return Permission(
      effectiveGlobalPermissions(requesterUserId(), engine())
              .m_canSeeOtherUsersPropertiesPersonalDetails == PermissionState::Granted,
      QString());
}

/*
 * Decides by identity first and reads the global permission flag only when a non-admin asks about
 * their own id. The constructor stores the target before it asks for the first answer, and clone
 * builds a new watcher from the same ids.
 */
#include "CanRenewWebApiAccessTokenPermissionWatcher.h"

#include "EffectivePermissions.h"

CanRenewWebApiAccessTokenPermissionWatcher::CanRenewWebApiAccessTokenPermissionWatcher(
    qint64 targetUserId, qint64 requesterUserId, Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_targetUserId(targetUserId) {
  updatePermission();
}

PermissionWatcher *CanRenewWebApiAccessTokenPermissionWatcher::clone(QObject *parent) const {
  return new CanRenewWebApiAccessTokenPermissionWatcher(m_targetUserId, requesterUserId(), engine(),
                                                        parent);
}

Permission CanRenewWebApiAccessTokenPermissionWatcher::determinePermission() const {
  // Tested before the ids are compared, so an admin passes for every target and does not need the
  // flag.
  if (isRequesterAdmin()) {
    return Permission(true, QString());
  }
  // A non-admin with id 7 asking about target 9 stops here, whatever their flag says.
  if (m_targetUserId != requesterUserId()) {
    return Permission(false, QString());
  }
  return Permission(
      effectiveGlobalPermissions(requesterUserId(), engine()).m_canRenewWebApiAccessToken ==
          PermissionState::Granted,
      QString());
}

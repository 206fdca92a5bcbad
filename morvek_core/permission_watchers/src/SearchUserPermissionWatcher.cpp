/*
 * Grants user search from two global flags, either of which is enough. The requester's id is the
 * sole input besides the engine, so clone has nothing else to carry over.
 */
#include "SearchUserPermissionWatcher.h"

#include "EffectivePermissions.h"

SearchUserPermissionWatcher::SearchUserPermissionWatcher(qint64 requesterUserId, Engine *engine,
                                                         QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent) {
  updatePermission();
}

PermissionWatcher *SearchUserPermissionWatcher::clone(QObject *parent) const {
  return new SearchUserPermissionWatcher(requesterUserId(), engine(), parent);
}

Permission SearchUserPermissionWatcher::determinePermission() const {
  const GlobalPermissions permissions = effectiveGlobalPermissions(requesterUserId(), engine());
  // With neither flag granted the refusal carries no text.
  return Permission(permissions.m_canCreatePrivateRoom == PermissionState::Granted ||
                        permissions.m_canCreatePublicRoom == PermissionState::Granted,
                    QString());
}

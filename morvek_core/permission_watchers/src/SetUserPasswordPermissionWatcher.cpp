/*
 * Decides who may set a user's password: an admin passes at once, and other requesters are judged
 * on their own account alone. Refusals here carry no text, so the caller gets no reason.
 */
#include "SetUserPasswordPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "Engine.h"
#include "User.h"
#include "UserEngine.h"

SetUserPasswordPermissionWatcher::SetUserPasswordPermissionWatcher(qint64 targetUserId,
                                                                   qint64 requesterUserId,
                                                                   Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_targetUserId(targetUserId) {
  updatePermission();
}

PermissionWatcher *SetUserPasswordPermissionWatcher::clone(QObject *parent) const {
  return new SetUserPasswordPermissionWatcher(m_targetUserId, requesterUserId(), engine(), parent);
}

Permission SetUserPasswordPermissionWatcher::determinePermission() const {
  if (isRequesterAdmin()) {
    return Permission(true, QString());
  }
  if (m_targetUserId != requesterUserId()) {
    return Permission(false, QString());
  }
  // From here on the target is the requester, so this look-up fetches the requester's own record.
  const User target = engine()->userEngine()->userByUserId(m_targetUserId);
  if (target.isNull()) {
    return Permission(false, QString());
  }
  // Comes before the flag, so a user who must change the password can do so even when
  // m_canChangePassword is not granted.
  if (target.properties().m_isUserForcedToChangeItsPassword) {
    return Permission(true, QString());
  }
  return Permission(effectiveGlobalPermissions(requesterUserId(), engine()).m_canChangePassword ==
                        PermissionState::Granted,
                    QString());
}

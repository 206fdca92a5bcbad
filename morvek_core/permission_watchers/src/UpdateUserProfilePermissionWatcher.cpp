/*
 * Decides whether a user's profile may be changed, looking at the target's state before the
 * requester's rights. The constructor computes the first answer, and each computation looks the
 * target up again through the engine.
 */
#include "UpdateUserProfilePermissionWatcher.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "User.h"
#include "UserEngine.h"

UpdateUserProfilePermissionWatcher::UpdateUserProfilePermissionWatcher(qint64 targetUserId,
                                                                       qint64 requesterUserId,
                                                                       Engine *engine,
                                                                       QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_targetUserId(targetUserId) {
  updatePermission();
}

PermissionWatcher *UpdateUserProfilePermissionWatcher::clone(QObject *parent) const {
  return new UpdateUserProfilePermissionWatcher(m_targetUserId, requesterUserId(), engine(),
                                                parent);
}

Permission UpdateUserProfilePermissionWatcher::determinePermission() const {
  const User target = engine()->userEngine()->userByUserId(m_targetUserId);
  if (target.isNull()) {
    return Permission(false, userNotFoundText(m_targetUserId));
  }
  // Stands before the ownership and admin checks, so that neither the user nor an admin is allowed
  // to change a profile while its deletion runs.
  if (target.status() == UserStatus::DeletionInProgress) {
    return Permission(false, QStringLiteral("User deletion is in progress."));
  }
  if (m_targetUserId == requesterUserId() || isRequesterAdmin()) {
    return Permission(true, QString());
  }
  // Unlike the refusals above, this one gives no reason.
  return Permission(false, QString());
}

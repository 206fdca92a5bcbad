/*
 * Decides whether an admin may move another user to a given status. Two filters apply in turn: the
 * caller's list of accepted current statuses, then the transition rules of UserStatus itself. Both
 * must pass, so a caller can narrow the rules through the list but not widen them.
 */
#include "SetUserStatusPermissionWatcher.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "User.h"
#include "UserEngine.h"

SetUserStatusPermissionWatcher::SetUserStatusPermissionWatcher(
    qint64 targetUserId, const QList<UserStatus> &allowedCurrentStatuses, UserStatus newStatus,
    qint64 requesterUserId, Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent),
      m_targetUserId(targetUserId),
      m_allowedCurrentStatuses(allowedCurrentStatuses),
      m_newStatus(newStatus) {
  updatePermission();
}

PermissionWatcher *SetUserStatusPermissionWatcher::clone(QObject *parent) const {
  return new SetUserStatusPermissionWatcher(m_targetUserId, m_allowedCurrentStatuses, m_newStatus,
                                            requesterUserId(), engine(), parent);
}

Permission SetUserStatusPermissionWatcher::determinePermission() const {
  if (!isRequesterAdmin()) {
    return Permission(false, QString());
  }
  if (m_targetUserId == requesterUserId()) {
    return Permission(false, QStringLiteral("You can't set user status for yourself."));
  }
  const User target = engine()->userEngine()->userByUserId(m_targetUserId);
  if (target.isNull()) {
    return Permission(false, userNotFoundText(m_targetUserId));
  }
  const UserStatus currentStatus = target.status();
  // An empty list accepts no status, so with it the change is refused here whatever the target's
  // status.
  if (!m_allowedCurrentStatuses.contains(currentStatus)) {
    return Permission(false, QStringLiteral("Wrong current UserStatus: ") + currentStatus.name());
  }
  // A status on the list can still fail here, when UserStatus does not allow the step from it to
  // the new one; the text then names the user and both statuses.
  if (currentStatus.isTransitionAllowed(m_newStatus.value())) {
    return Permission(true, QString());
  }
  return Permission(false, QStringLiteral("Wrong user status transition for user ") +
                               target.displayName() + QStringLiteral(": from ") +
                               currentStatus.name() + QStringLiteral(" to ") + m_newStatus.name());
}

/*
 * Decides whether an admin may switch another user's admin role to the wanted value.
 * determinePermission goes from the requester's role to the target's identity, existence and
 * present role, and the first check that fails ends it. The wanted value is fixed at construction,
 * so granting and revoking need separate watchers.
 */
#include "SetUserAdminRolePermissionWatcher.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "User.h"
#include "UserEngine.h"

SetUserAdminRolePermissionWatcher::SetUserAdminRolePermissionWatcher(qint64 targetUserId,
                                                                     qint64 requesterUserId,
                                                                     bool isAdmin, Engine *engine,
                                                                     QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent),
      m_targetUserId(targetUserId),
      m_isAdmin(isAdmin) {
  updatePermission();
}

PermissionWatcher *SetUserAdminRolePermissionWatcher::clone(QObject *parent) const {
  return new SetUserAdminRolePermissionWatcher(m_targetUserId, requesterUserId(), m_isAdmin,
                                               engine(), parent);
}

Permission SetUserAdminRolePermissionWatcher::determinePermission() const {
  if (!isRequesterAdmin()) {
    return Permission(false, QString());
  }
  // The requester must be an admin and cannot be the target, so a permitted revocation leaves at
  // least the requester as admin.
  if (m_targetUserId == requesterUserId()) {
    return Permission(false,
                      QStringLiteral("You can't enable or disable the admin role for yourself."));
  }
  const User target = engine()->userEngine()->userByUserId(m_targetUserId);
  if (target.isNull()) {
    return Permission(false, userNotFoundText(m_targetUserId));
  }
  // Refuses a change that would do nothing: revoking from a user without the role gives "The user
  // already is not admin".
  if (target.isAdmin() == m_isAdmin) {
    // Clients show this text as it stands, with two blanks when the role is being granted.
    return Permission(false, QStringLiteral("The user already is ") +
                                 (m_isAdmin ? QString() : QStringLiteral("not")) +
                                 QStringLiteral(" admin"));
  }
  return Permission(true, QString());
}

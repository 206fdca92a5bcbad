#pragma once

#include "PermissionWatcher.h"

// May the requester, an admin, give another user the admin role (isAdmin true) or take it
// away.
class SetUserAdminRolePermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  SetUserAdminRolePermissionWatcher(qint64 targetUserId, qint64 requesterUserId, bool isAdmin,
                                    Engine *engine, QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_targetUserId;
  const bool m_isAdmin;
};

#pragma once

#include "PermissionWatcher.h"

// May the requester set the target user's password: an admin anybody's; a user their own when
// forced to change it or holding the global flag m_canChangePassword.
class SetUserPasswordPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  SetUserPasswordPermissionWatcher(qint64 targetUserId, qint64 requesterUserId, Engine *engine,
                                   QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_targetUserId;
};

#pragma once

#include <QList>

#include "PermissionWatcher.h"
#include "UserStatus.h"

// May the requester, an admin, move another user's status to newStatus; the change is
// allowed only from the listed current statuses and along UserStatus::isTransitionAllowed.
class SetUserStatusPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  SetUserStatusPermissionWatcher(qint64 targetUserId,
                                 const QList<UserStatus> &allowedCurrentStatuses,
                                 UserStatus newStatus, qint64 requesterUserId, Engine *engine,
                                 QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_targetUserId;
  const QList<UserStatus> m_allowedCurrentStatuses;
  const UserStatus m_newStatus;
};

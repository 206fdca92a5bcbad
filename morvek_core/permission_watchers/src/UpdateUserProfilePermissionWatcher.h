#pragma once

#include "PermissionWatcher.h"

// May the requester change the target user's profile: their own, or anybody's as an admin,
// unless the target is being deleted.
class UpdateUserProfilePermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  UpdateUserProfilePermissionWatcher(qint64 targetUserId, qint64 requesterUserId, Engine *engine,
                                     QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_targetUserId;
};

#pragma once

#include "PermissionWatcher.h"

// May the requester renew the web API access token of the target user: an admin anybody's; a
// user their own with the global flag m_canRenewWebApiAccessToken.
class CanRenewWebApiAccessTokenPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  CanRenewWebApiAccessTokenPermissionWatcher(qint64 targetUserId, qint64 requesterUserId,
                                             Engine *engine, QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_targetUserId;
};

#pragma once

#include "PermissionWatcher.h"

// May the requester see the personal details of other users' profiles: the global flag
// m_canSeeOtherUsersPropertiesPersonalDetails.
class CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher(qint64 requesterUserId, Engine *engine,
                                                             QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;
};

#pragma once

#include "PermissionWatcher.h"

// The guard of requests that only an active administrator may make.
class AdminActionPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  AdminActionPermissionWatcher(qint64 requesterUserId, Engine *engine, QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;
};

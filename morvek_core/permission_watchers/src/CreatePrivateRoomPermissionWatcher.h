#pragma once

#include "PermissionWatcher.h"

// May the requester open a private room with another user (-1: no partner named yet): never
// with oneself, only with the global flag m_canCreatePrivateRoom, and only once per pair.
class CreatePrivateRoomPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  CreatePrivateRoomPermissionWatcher(qint64 otherUserId, qint64 requesterUserId, Engine *engine,
                                     QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_otherUserId;
};

#pragma once

#include "PermissionWatcher.h"

// May the requester create a public room: the global flag m_canCreatePublicRoom.
class CreatePublicRoomPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  CreatePublicRoomPermissionWatcher(qint64 requesterUserId, Engine *engine,
                                    QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 protected:
  // For subclasses that compute their own rule in their own constructor.
  struct DeferComputation {};
  CreatePublicRoomPermissionWatcher(DeferComputation, qint64 requesterUserId, Engine *engine,
                                    QObject *parent);

  Permission createPublicRoomPermission() const;
};

#pragma once

#include "PermissionWatcher.h"

// May the requester leave the public room by themselves: its moderators and admins always,
// others when the room allows self-removal.
class CanUserSelfRemoveFromRoomPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  CanUserSelfRemoveFromRoomPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine,
                                             QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_roomId;
};

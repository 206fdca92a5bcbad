#pragma once

#include "PermissionWatcher.h"

// May the requester join the public room by themselves: an admin always, others when the room
// allows self-adding.
class CanUserSelfAddToRoomPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  CanUserSelfAddToRoomPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine,
                                        QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_roomId;
};

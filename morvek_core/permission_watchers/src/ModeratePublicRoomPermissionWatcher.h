#pragma once

#include "PermissionWatcher.h"

// May the requester moderate the public room: an active member who is its moderator or an
// active admin.
class ModeratePublicRoomPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  ModeratePublicRoomPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine,
                                      QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_roomId;
};

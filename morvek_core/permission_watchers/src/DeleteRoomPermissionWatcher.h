#pragma once

#include "PermissionWatcher.h"

// May the requester delete the room: an active admin any room; any member a private room; a
// moderator a public room.
class DeleteRoomPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  DeleteRoomPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine,
                              QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_roomId;
};

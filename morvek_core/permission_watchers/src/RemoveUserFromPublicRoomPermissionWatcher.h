#pragma once

#include "PermissionWatcher.h"

// May the requester remove the target member from the public room: a moderator or admin
// anybody, a member themselves where the room allows it; the last moderator never leaves.
class RemoveUserFromPublicRoomPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  RemoveUserFromPublicRoomPermissionWatcher(qint64 targetUserId, qint64 roomId,
                                            qint64 requesterUserId, Engine *engine,
                                            QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_targetUserId;
  const qint64 m_roomId;
};

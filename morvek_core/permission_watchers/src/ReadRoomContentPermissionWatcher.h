#pragma once

#include "PermissionWatcher.h"

// May the requester read the room's content: only a member may.
class ReadRoomContentPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  ReadRoomContentPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine,
                                   QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_roomId;
};

#pragma once

#include "PermissionWatcher.h"

// May the requester share their screen in the room: the room flag m_canShareScreen.
class ShareScreenPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  ShareScreenPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine,
                               QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_roomId;
};

#pragma once

#include "PermissionWatcher.h"

// May the requester send a nudge in the room: the room flag m_canSendNudge.
class CanSendNudgePermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  CanSendNudgePermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine,
                                QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_roomId;
};

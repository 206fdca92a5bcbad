#pragma once

#include "PermissionWatcher.h"

// May the requester listen to the room's intercom: the room flag m_canIntercomListen.
class IntercomListenPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  IntercomListenPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine,
                                  QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_roomId;
};

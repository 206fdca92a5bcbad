#pragma once

#include "PermissionWatcher.h"

// May the requester watch camera video over the room's intercom: the room flag
// m_canIntercomWatchVideo.
class IntercomWatchVideoPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  IntercomWatchVideoPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine,
                                      QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_roomId;
};

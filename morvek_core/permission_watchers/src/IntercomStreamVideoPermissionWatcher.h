#pragma once

#include "PermissionWatcher.h"

// May the requester stream camera video over the room's intercom: the room flag
// m_canIntercomStreamVideo.
class IntercomStreamVideoPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  IntercomStreamVideoPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine,
                                       QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_roomId;
};

#pragma once

#include "PermissionWatcher.h"

// May the requester start a call in the room: the requester needs the room flags
// m_canIntercomListen and m_canIntercomTalk, and in a private room so does the other member.
// Every denial has an empty reason.
class CanCallPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  CanCallPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine,
                           QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_roomId;
};

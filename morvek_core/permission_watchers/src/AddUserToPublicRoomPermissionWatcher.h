#pragma once

#include "PermissionWatcher.h"

// May the requester add the target user to the public room: a moderator or admin of the
// room, or a member who may add themselves there (also when the target is somebody else). With
// skipUserLookUp the target's user record is not required.
class AddUserToPublicRoomPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  AddUserToPublicRoomPermissionWatcher(qint64 targetUserId, qint64 roomId, qint64 requesterUserId,
                                       Engine *engine, bool skipUserLookUp,
                                       QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_targetUserId;
  const qint64 m_roomId;
  const bool m_skipUserLookUp;
};

#pragma once

#include "PermissionWatcher.h"

// May the requester, a member of the public room who moderates it or is an admin, make the
// target member a moderator (isModerator true) or no longer one, never removing the last one.
class SetPublicRoomModeratorPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  SetPublicRoomModeratorPermissionWatcher(qint64 roomId, qint64 targetUserId, bool isModerator,
                                          qint64 requesterUserId, Engine *engine,
                                          QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_roomId;
  const qint64 m_targetUserId;
  const bool m_isModerator;
};

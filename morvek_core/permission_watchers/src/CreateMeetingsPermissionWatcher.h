#pragma once

#include "PermissionWatcher.h"

// May the requester create a meeting in the room, in its main thread or (never) in a
// discussion: the room flag m_canCreateMeetings.
class CreateMeetingsPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  CreateMeetingsPermissionWatcher(qint64 roomId, bool isInDiscussion, qint64 requesterUserId,
                                  Engine *engine, QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_roomId;
  const bool m_isInDiscussion;
};

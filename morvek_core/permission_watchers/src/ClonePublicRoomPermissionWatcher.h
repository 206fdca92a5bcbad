#pragma once

#include "CreatePublicRoomPermissionWatcher.h"

// May the requester make a copy of a public room they belong to: then the rule of creating a
// public room.
class ClonePublicRoomPermissionWatcher : public CreatePublicRoomPermissionWatcher {
  Q_OBJECT

 public:
  ClonePublicRoomPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine,
                                   QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_roomId;
};

#pragma once

#include "PermissionWatcher.h"

// May the requester change their own pinned, archived or muted state of the room: any
// member. Recomputed only when a membership of its room is updated.
class SetRoomPinnedOrArchivedOrMutedPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  SetRoomPinnedOrArchivedOrMutedPermissionWatcher(qint64 roomId, qint64 requesterUserId,
                                                  Engine *engine, QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 protected:
  void onEngineEvent(const EngineEvent &event) override;

 private:
  const qint64 m_roomId;
};

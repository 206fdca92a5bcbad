#pragma once

#include "PermissionWatcher.h"

// May the requester create issues in the room: the room flag m_canCreateIssues.
class CreateIssuesPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  CreateIssuesPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine,
                                QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_roomId;
};

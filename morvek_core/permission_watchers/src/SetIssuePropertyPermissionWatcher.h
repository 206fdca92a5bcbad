#pragma once

#include "PermissionWatcher.h"

// May the requester change the properties of the issue (its status, assignees and the like):
// whoever may change the message, its author and assignees, and members with the room flag
// m_canChangePropertiesOfUnrelatedIssues.
class SetIssuePropertyPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  SetIssuePropertyPermissionWatcher(qint64 textMessageId, qint64 requesterUserId, Engine *engine,
                                    QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_textMessageId;
};

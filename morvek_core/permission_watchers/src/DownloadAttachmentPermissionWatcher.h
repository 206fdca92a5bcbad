#pragma once

#include <QList>

#include "PermissionWatcher.h"

// May the requester download the attachments: a member of the room of every one of them. The
// first attachment refused decides; an empty list is granted.
class DownloadAttachmentPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  DownloadAttachmentPermissionWatcher(const QList<qint64> &attachmentIds, qint64 requesterUserId,
                                      Engine *engine, QObject *parent = nullptr);
  DownloadAttachmentPermissionWatcher(qint64 attachmentId, qint64 requesterUserId, Engine *engine,
                                      QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const QList<qint64> m_attachmentIds;
};

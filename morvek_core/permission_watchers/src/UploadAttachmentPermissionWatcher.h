#pragma once

#include "PermissionWatcher.h"

// May the requester upload the content of the attachment: only the author of its text message,
// and only while allowed to attach files to own messages or to send files in that part of its
// room.
class UploadAttachmentPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  UploadAttachmentPermissionWatcher(qint64 attachmentId, qint64 requesterUserId, Engine *engine,
                                    QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_attachmentId;
};

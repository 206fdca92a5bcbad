#pragma once

#include "PermissionWatcher.h"

// May the requester upload the content of the attachment: whoever may attach files to own
// messages or send files in that part of its room. Who owns the message is not asked.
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

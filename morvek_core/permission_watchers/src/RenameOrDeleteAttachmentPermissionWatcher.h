#pragma once

#include "PermissionWatcher.h"

// May the requester rename or delete the attachment: an admin or a moderator of its room any;
// the author of its text message while allowed to attach or delete files in own messages.
class RenameOrDeleteAttachmentPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  RenameOrDeleteAttachmentPermissionWatcher(qint64 attachmentId, qint64 requesterUserId,
                                            Engine *engine, QObject *parent = nullptr);

  // The refusal of a requester who did not write the attachment's text message; the upload
  // watcher gives it too.
  static QString notOwnerText();

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_attachmentId;
};

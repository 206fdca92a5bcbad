#pragma once

#include "PermissionWatcher.h"

// May the requester attach files to an existing text message: an admin or a moderator of its
// room any message; its author while allowed to update it and to attach files to own messages.
class CreateAttachmentForExistingTextMessagePermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  CreateAttachmentForExistingTextMessagePermissionWatcher(qint64 textMessageId,
                                                          qint64 requesterUserId, Engine *engine,
                                                          QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_textMessageId;
};

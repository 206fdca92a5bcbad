#pragma once

#include "PermissionWatcher.h"

// May the requester move the attachment to another text message: who may delete it from its
// message and attach files to the target message. A denial never carries a reason.
class MoveAttachmentToAnotherTextMessagePermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  MoveAttachmentToAnotherTextMessagePermissionWatcher(qint64 attachmentId,
                                                      qint64 targetTextMessageId,
                                                      qint64 requesterUserId, Engine *engine,
                                                      QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_attachmentId;
  const qint64 m_targetTextMessageId;
};

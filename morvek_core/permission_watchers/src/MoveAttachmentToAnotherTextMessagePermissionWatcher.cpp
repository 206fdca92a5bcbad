/*
 * Joins two existing rules: moving means taking the attachment away from its message and adding it
 * to the target, so both temporary watchers must grant. The ids are fixed at construction, and
 * each recomputation runs both checks again.
 */
#include "MoveAttachmentToAnotherTextMessagePermissionWatcher.h"

#include "CreateAttachmentForExistingTextMessagePermissionWatcher.h"
#include "RenameOrDeleteAttachmentPermissionWatcher.h"

MoveAttachmentToAnotherTextMessagePermissionWatcher::
    MoveAttachmentToAnotherTextMessagePermissionWatcher(qint64 attachmentId,
                                                        qint64 targetTextMessageId,
                                                        qint64 requesterUserId, Engine *engine,
                                                        QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent),
      m_attachmentId(attachmentId),
      m_targetTextMessageId(targetTextMessageId) {
  updatePermission();
}

PermissionWatcher *MoveAttachmentToAnotherTextMessagePermissionWatcher::clone(
    QObject *parent) const {
  return new MoveAttachmentToAnotherTextMessagePermissionWatcher(
      m_attachmentId, m_targetTextMessageId, requesterUserId(), engine(), parent);
}

Permission MoveAttachmentToAnotherTextMessagePermissionWatcher::determinePermission() const {
  // The temporary watcher lives until the end of the statement; only its flag is kept, and its
  // reason is dropped.
  const bool mayTakeAway =
      RenameOrDeleteAttachmentPermissionWatcher(m_attachmentId, requesterUserId(), engine())
          .permission()
          .isGranted();
  const bool mayAttach = CreateAttachmentForExistingTextMessagePermissionWatcher(
                             m_targetTextMessageId, requesterUserId(), engine())
                             .permission()
                             .isGranted();
  // One grant is not enough: a requester who may delete the attachment but not add files to the
  // target is denied.
  return Permission(mayTakeAway && mayAttach, QString());
}

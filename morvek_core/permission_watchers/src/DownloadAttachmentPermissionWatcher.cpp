/*
 * Decides on a whole batch of attachments at once by walking the ids in order: each attachment is
 * looked up, then the requester's membership of its room. The grant comes only after the loop,
 * when no id has failed. A single id is handled as a list of one, so both constructors share one
 * rule.
 */
#include "DownloadAttachmentPermissionWatcher.h"

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

DownloadAttachmentPermissionWatcher::DownloadAttachmentPermissionWatcher(
    const QList<qint64> &attachmentIds, qint64 requesterUserId, Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_attachmentIds(attachmentIds) {
  updatePermission();
}

// The delegated constructor already computes the permission, so the body stays empty.
DownloadAttachmentPermissionWatcher::DownloadAttachmentPermissionWatcher(qint64 attachmentId,
                                                                         qint64 requesterUserId,
                                                                         Engine *engine,
                                                                         QObject *parent)
    : DownloadAttachmentPermissionWatcher(QList<qint64>{attachmentId}, requesterUserId, engine,
                                          parent) {}

PermissionWatcher *DownloadAttachmentPermissionWatcher::clone(QObject *parent) const {
  return new DownloadAttachmentPermissionWatcher(m_attachmentIds, requesterUserId(), engine(),
                                                 parent);
}

Permission DownloadAttachmentPermissionWatcher::determinePermission() const {
  // With ids 5 and 6, where the requester is no member of the room of 5, the denial is about 5 and
  // 6 is never looked up.
  for (const qint64 attachmentId : m_attachmentIds) {
    const Attachment attachment =
        engine()->attachmentEngine()->attachmentByAttachmentId(attachmentId);
    if (attachment.isNull()) {
      return Permission(false, attachmentNotFoundText(attachmentId));
    }
    if (engine()
            ->userToRoomRelationEngine()
            ->userToRoomRelationByUserIdAndRoomId(requesterUserId(), attachment.roomId())
            .isNull()) {
      return Permission(false,
                        userToRoomRelationNotFoundText(requesterUserId(), attachment.roomId()));
    }
  }
  return Permission(true, QString());
}

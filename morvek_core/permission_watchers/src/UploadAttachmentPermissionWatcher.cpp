/*
 * Decides whether the file of an announced attachment may be uploaded. determinePermission goes
 * from the attachment to its text message, compares the author with the requester, and then
 * accepts either of two room flags. Admins and moderators get no shortcut, in contrast to
 * RenameOrDeleteAttachmentPermissionWatcher, whose refusal text is shared.
 */
#include "UploadAttachmentPermissionWatcher.h"

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "EffectivePermissions.h"
#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "RenameOrDeleteAttachmentPermissionWatcher.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"

UploadAttachmentPermissionWatcher::UploadAttachmentPermissionWatcher(qint64 attachmentId,
                                                                     qint64 requesterUserId,
                                                                     Engine *engine,
                                                                     QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_attachmentId(attachmentId) {
  updatePermission();
}

PermissionWatcher *UploadAttachmentPermissionWatcher::clone(QObject *parent) const {
  return new UploadAttachmentPermissionWatcher(m_attachmentId, requesterUserId(), engine(), parent);
}

Permission UploadAttachmentPermissionWatcher::determinePermission() const {
  const Attachment attachment =
      engine()->attachmentEngine()->attachmentByAttachmentId(m_attachmentId);
  if (attachment.isNull()) {
    return Permission(false, attachmentNotFoundText(m_attachmentId));
  }
  const TextMessage textMessage =
      engine()->textMessageEngine()->textMessageByTextMessageId(attachment.textMessageId());
  if (textMessage.isNull()) {
    return Permission(false, textMessageNotFoundText(attachment.textMessageId()));
  }
  // Only the author fills the file announced on his message; others would plant their bytes
  // in what the author later downloads as his own.
  if (textMessage.userId() != requesterUserId()) {
    return Permission(false, RenameOrDeleteAttachmentPermissionWatcher::notOwnerText());
  }
  // Fetched once authorship is settled, since the flags cannot help anybody else.
  const RoomPermissions permissions =
      effectiveRoomPermissions(requesterUserId(), attachment.roomId(), engine());
  const bool isInDiscussion = textMessage.hasParentTextMessage();
  // A message with a parent is in a discussion and takes the discussion variant of both flags.
  const PermissionState canAttach =
      isInDiscussion ? permissions.m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion
                     : permissions.m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread;
  const PermissionState canSendFiles = isInDiscussion
                                           ? permissions.m_canSendFilesIntoRoomInDiscussion
                                           : permissions.m_canSendFilesIntoRoomInMainThread;
  // One of the two rights is enough: an author in a discussion without the attach flag but with
  // the send flag granted may still upload. With neither, the refusal has no text.
  return Permission(
      canAttach == PermissionState::Granted || canSendFiles == PermissionState::Granted, QString());
}

/*
 * Decides whether an attachment may be renamed or deleted by walking from the attachment to its
 * text message and then to the room's flags. determinePermission looks all of this up through the
 * engine on each run. A failed look-up or a foreign message refuses with a text, a flag that is
 * not granted with an empty one.
 */
#include "RenameOrDeleteAttachmentPermissionWatcher.h"

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "EffectivePermissions.h"
#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"

RenameOrDeleteAttachmentPermissionWatcher::RenameOrDeleteAttachmentPermissionWatcher(
    qint64 attachmentId, qint64 requesterUserId, Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_attachmentId(attachmentId) {
  // Has to stay in this body: while the base constructor runs, a virtual call does not reach this
  // class's determinePermission, and m_attachmentId is not set yet.
  updatePermission();
}

QString RenameOrDeleteAttachmentPermissionWatcher::notOwnerText() {
  return QStringLiteral("The requester user is not the owner of this attachment");
}

PermissionWatcher *RenameOrDeleteAttachmentPermissionWatcher::clone(QObject *parent) const {
  return new RenameOrDeleteAttachmentPermissionWatcher(m_attachmentId, requesterUserId(), engine(),
                                                       parent);
}

Permission RenameOrDeleteAttachmentPermissionWatcher::determinePermission() const {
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
  // Checked before authorship, so admins and room moderators need neither to have written the
  // message nor to hold the attach flag.
  if (isRequesterAdmin() || isRoomModerator(textMessage.roomId())) {
    return Permission(true, QString());
  }
  if (textMessage.userId() != requesterUserId()) {
    return Permission(false, notOwnerText());
  }
  const RoomPermissions permissions =
      effectiveRoomPermissions(requesterUserId(), attachment.roomId(), engine());
  // A message with a parent belongs to a discussion, which has its own flag: an author there with
  // just the main thread flag granted is refused.
  const PermissionState canAttach =
      textMessage.hasParentTextMessage()
          ? permissions.m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion
          : permissions.m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread;
  return Permission(canAttach == PermissionState::Granted, QString());
}

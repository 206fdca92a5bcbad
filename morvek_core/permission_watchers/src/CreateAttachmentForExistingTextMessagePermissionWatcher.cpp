/*
 * Decides in stages from the message outwards: the message must exist, the requester must have a
 * relation to its room, and then role, authorship, the right to update and finally an attachment
 * flag are weighed. The room is not given by the caller but read from the message, so the lookup
 * must come first. Most denials explain themselves; the last one, by flag, does not.
 */
#include "CreateAttachmentForExistingTextMessagePermissionWatcher.h"

#include "EffectivePermissions.h"
#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "UpdateTextMessagePermissionWatcher.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

CreateAttachmentForExistingTextMessagePermissionWatcher::
    CreateAttachmentForExistingTextMessagePermissionWatcher(qint64 textMessageId,
                                                            qint64 requesterUserId, Engine *engine,
                                                            QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_textMessageId(textMessageId) {
  updatePermission();
}

PermissionWatcher *CreateAttachmentForExistingTextMessagePermissionWatcher::clone(
    QObject *parent) const {
  return new CreateAttachmentForExistingTextMessagePermissionWatcher(
      m_textMessageId, requesterUserId(), engine(), parent);
}

Permission CreateAttachmentForExistingTextMessagePermissionWatcher::determinePermission() const {
  const TextMessage textMessage =
      engine()->textMessageEngine()->textMessageByTextMessageId(m_textMessageId);
  if (textMessage.isNull()) {
    return Permission(false, textMessageNotFoundText(m_textMessageId));
  }
  const qint64 roomId = textMessage.roomId();
  // Comes before the role test, so an admin without a relation to the room is denied as well.
  if (engine()
          ->userToRoomRelationEngine()
          ->userToRoomRelationByUserIdAndRoomId(requesterUserId(), roomId)
          .isNull()) {
    return Permission(false, userToRoomRelationNotFoundText(requesterUserId(), roomId));
  }
  // From here on admins and moderators are done: neither authorship, nor the right to update, nor
  // the attachment flags apply to them.
  if (isRequesterAdmin() || isRoomModerator(roomId)) {
    return Permission(true, QString());
  }
  if (textMessage.userId() != requesterUserId()) {
    return Permission(false, QStringLiteral("Requester is not the owner of this text message"));
  }
  // Reuses the complete update rule through a temporary watcher, so whatever blocks editing the
  // message also blocks attaching to it. The reason is replaced by one that speaks of attachments;
  // the update watcher's own reason is dropped.
  if (!UpdateTextMessagePermissionWatcher(m_textMessageId, requesterUserId(), engine())
           .permission()
           .isGranted()) {
    return Permission(false, QStringLiteral("Since there is no permission to update a text "
                                            "message, there is no permission to add an "
                                            "attachment to it."));
  }
  const RoomPermissions permissions = effectiveRoomPermissions(requesterUserId(), roomId, engine());
  // The message's place picks the flag: a reply, which has a parent, is judged by the discussion
  // flag and a top-level message by the main thread flag. The other flag has no influence.
  const PermissionState canAttach =
      textMessage.hasParentTextMessage()
          ? permissions.m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion
          : permissions.m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread;
  return Permission(canAttach == PermissionState::Granted, QString());
}

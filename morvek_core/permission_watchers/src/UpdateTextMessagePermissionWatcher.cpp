/*
 * Decides whether a message may be edited and, when a new type is given, converted.
 * determinePermission runs in two stages: the conversion is checked first and can only refuse,
 * then the right to edit is settled by role, or by authorship and a room flag. The two
 * constructors choose whether the first stage runs, and clone has to keep that choice.
 */
#include "UpdateTextMessagePermissionWatcher.h"

#include "CreateIssuesPermissionWatcher.h"
#include "CreateMeetingsPermissionWatcher.h"
#include "EffectivePermissions.h"
#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"

UpdateTextMessagePermissionWatcher::UpdateTextMessagePermissionWatcher(
    qint64 textMessageId, TextMessageType newTextMessageType, qint64 requesterUserId,
    Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent),
      m_textMessageId(textMessageId),
      m_hasNewTextMessageType(true),
      m_newTextMessageType(newTextMessageType) {
  updatePermission();
}

// Regular is just a filler here; determinePermission ignores the type while
// m_hasNewTextMessageType is false.
UpdateTextMessagePermissionWatcher::UpdateTextMessagePermissionWatcher(qint64 textMessageId,
                                                                       qint64 requesterUserId,
                                                                       Engine *engine,
                                                                       QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent),
      m_textMessageId(textMessageId),
      m_hasNewTextMessageType(false),
      m_newTextMessageType(TextMessageType::Regular) {
  updatePermission();
}

PermissionWatcher *UpdateTextMessagePermissionWatcher::clone(QObject *parent) const {
  // The flag must survive the copy. If an edit without a new type were cloned through the other
  // constructor, the filler Regular would count as the wanted type, and a Regular message would be
  // refused as already having it.
  if (m_hasNewTextMessageType) {
    return new UpdateTextMessagePermissionWatcher(m_textMessageId, m_newTextMessageType,
                                                  requesterUserId(), engine(), parent);
  }
  return new UpdateTextMessagePermissionWatcher(m_textMessageId, requesterUserId(), engine(),
                                                parent);
}

Permission UpdateTextMessagePermissionWatcher::determinePermission() const {
  const TextMessage textMessage =
      engine()->textMessageEngine()->textMessageByTextMessageId(m_textMessageId);
  if (textMessage.isNull()) {
    return Permission(false, textMessageNotFoundText(m_textMessageId));
  }
  const bool isInDiscussion = textMessage.hasParentTextMessage();
  if (m_hasNewTextMessageType) {
    // Refused even for an admin: there is nothing to change.
    if (m_newTextMessageType == textMessage.textMessageType()) {
      return Permission(false,
                        QStringLiteral("Text message is already has the same text message type"));
    }
    // Issue and Meeting also need the right to create such messages in the room, and the inner
    // watcher's refusal is passed on as it is. Other types have no extra condition.
    if (m_newTextMessageType == TextMessageType::Issue) {
      const CreateIssuesPermissionWatcher watcher(textMessage.roomId(), requesterUserId(),
                                                  engine());
      if (!watcher.permission().isGranted()) {
        return watcher.permission();
      }
    } else if (m_newTextMessageType == TextMessageType::Meeting) {
      const CreateMeetingsPermissionWatcher watcher(textMessage.roomId(), isInDiscussion,
                                                    requesterUserId(), engine());
      if (!watcher.permission().isGranted()) {
        return watcher.permission();
      }
    }
  }
  // Reached only when the conversion, if there is one, has been accepted, so a grant here covers
  // both the edit and the new type.
  if (isRequesterAdmin() || isRoomModerator(textMessage.roomId())) {
    return Permission(true, QString());
  }
  if (textMessage.userId() == requesterUserId()) {
    const RoomPermissions permissions =
        effectiveRoomPermissions(requesterUserId(), textMessage.roomId(), engine());
    // Discussion and main thread have separate flags, and the place of the message picks the one
    // that counts.
    const PermissionState canEdit = isInDiscussion
                                        ? permissions.m_canEditOrDeleteOwnTextMessagesInDiscussion
                                        : permissions.m_canEditOrDeleteOwnTextMessagesInMainThread;
    return Permission(canEdit == PermissionState::Granted, QString());
  }
  return Permission(false, QStringLiteral("Requester is not the owner of this text message"));
}

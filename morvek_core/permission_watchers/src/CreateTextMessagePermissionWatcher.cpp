/*
 * Passes a new message through up to three gates: the parent, if one was given, then the extra
 * right its type needs, and last the right to send text messages in that place. The first gate
 * that fails supplies the denial. The constructors differ in how much they know of the parent, and
 * clone has to keep that difference.
 */
#include "CreateTextMessagePermissionWatcher.h"

#include "CreateIssuesPermissionWatcher.h"
#include "CreateMeetingsPermissionWatcher.h"
#include "EffectivePermissions.h"
#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"

CreateTextMessagePermissionWatcher::CreateTextMessagePermissionWatcher(
    qint64 roomId, bool isInDiscussion, TextMessageType textMessageType, qint64 requesterUserId,
    Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent),
      m_roomId(roomId),
      m_isInDiscussion(isInDiscussion),
      m_parentTextMessageId(0),
      m_textMessageType(textMessageType) {
  updatePermission();
}

CreateTextMessagePermissionWatcher::CreateTextMessagePermissionWatcher(qint64 roomId,
                                                                       bool isInDiscussion,
                                                                       qint64 requesterUserId,
                                                                       Engine *engine,
                                                                       QObject *parent)
    : CreateTextMessagePermissionWatcher(roomId, isInDiscussion, TextMessageType::Regular,
                                         requesterUserId, engine, parent) {}

// The id is normalised: 42 gives a reply with parent 42, while 0 or -5 gives a main thread message
// with parent 0. The type of the second argument selects the overload, qint64 for a parent id and
// bool for the mere place.
CreateTextMessagePermissionWatcher::CreateTextMessagePermissionWatcher(
    qint64 roomId, qint64 parentTextMessageId, TextMessageType textMessageType,
    qint64 requesterUserId, Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent),
      m_roomId(roomId),
      m_isInDiscussion(parentTextMessageId > 0),
      m_parentTextMessageId(parentTextMessageId > 0 ? parentTextMessageId : 0),
      m_textMessageType(textMessageType) {
  updatePermission();
}

PermissionWatcher *CreateTextMessagePermissionWatcher::clone(QObject *parent) const {
  // The parent id must be passed on when there is one; cloning through the bool overload would
  // keep the place but lose the parent checks.
  if (m_parentTextMessageId > 0) {
    return new CreateTextMessagePermissionWatcher(m_roomId, m_parentTextMessageId,
                                                  m_textMessageType, requesterUserId(), engine(),
                                                  parent);
  }
  return new CreateTextMessagePermissionWatcher(m_roomId, m_isInDiscussion, m_textMessageType,
                                                requesterUserId(), engine(), parent);
}

// Call only with a parent id above 0. The null test must come first, since the other two read the
// found message. Replies to replies are refused, which keeps discussions one level deep.
Permission CreateTextMessagePermissionWatcher::parentPermission() const {
  const TextMessage parentTextMessage =
      engine()->textMessageEngine()->textMessageByTextMessageId(m_parentTextMessageId);
  if (parentTextMessage.isNull()) {
    return Permission(false, textMessageNotFoundText(m_parentTextMessageId));
  }
  if (parentTextMessage.hasParentTextMessage()) {
    return Permission(false, topLevelTextMessageExpectedText(m_parentTextMessageId));
  }
  if (parentTextMessage.roomId() != m_roomId) {
    return Permission(false, textMessageBelongsToAnotherRoomText(m_parentTextMessageId));
  }
  return Permission(true, QString());
}

Permission CreateTextMessagePermissionWatcher::determinePermission() const {
  // Skipped when only the place is known, so a watcher built with isInDiscussion true can grant
  // without any parent having been checked.
  if (m_parentTextMessageId > 0) {
    const Permission permission = parentPermission();
    if (!permission.isGranted()) {
      return permission;
    }
  }
  // These checks only add denials: a granted Issue or Meeting right still has to pass the text
  // message flag below. The inner watcher's denial is returned whole, so its reason survives. A
  // Meeting with valid parent 42 has m_isInDiscussion true and is therefore refused here with the
  // reason about discussions.
  if (m_textMessageType == TextMessageType::Issue) {
    const CreateIssuesPermissionWatcher watcher(m_roomId, requesterUserId(), engine());
    if (!watcher.permission().isGranted()) {
      return watcher.permission();
    }
  } else if (m_textMessageType == TextMessageType::Meeting) {
    const CreateMeetingsPermissionWatcher watcher(m_roomId, m_isInDiscussion, requesterUserId(),
                                                  engine());
    if (!watcher.permission().isGranted()) {
      return watcher.permission();
    }
  }
  const RoomPermissions permissions =
      effectiveRoomPermissions(requesterUserId(), m_roomId, engine());
  // Applies to every type, with m_isInDiscussion choosing the place whose right counts. A denial
  // at this last gate has an empty reason.
  return Permission(permissions.canSendTextMessages(m_isInDiscussion) == PermissionState::Granted,
                    QString());
}

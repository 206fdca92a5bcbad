/*
 * Decides who may change an issue's properties by trying several grounds in turn.
 * determinePermission first makes sure that the message, the requester and the requester's
 * membership of the room exist. It then asks a temporary UpdateTextMessagePermissionWatcher, and
 * after a refusal there looks at authorship, assignment and the room flag.
 */
#include "SetIssuePropertyPermissionWatcher.h"

#include <algorithm>

#include "EffectivePermissions.h"
#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "UpdateTextMessagePermissionWatcher.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

SetIssuePropertyPermissionWatcher::SetIssuePropertyPermissionWatcher(qint64 textMessageId,
                                                                     qint64 requesterUserId,
                                                                     Engine *engine,
                                                                     QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_textMessageId(textMessageId) {
  updatePermission();
}

PermissionWatcher *SetIssuePropertyPermissionWatcher::clone(QObject *parent) const {
  return new SetIssuePropertyPermissionWatcher(m_textMessageId, requesterUserId(), engine(),
                                               parent);
}

Permission SetIssuePropertyPermissionWatcher::determinePermission() const {
  const TextMessage textMessage =
      engine()->textMessageEngine()->textMessageByTextMessageId(m_textMessageId);
  if (textMessage.isNull()) {
    return Permission(false, textMessageNotFoundText(m_textMessageId));
  }
  if (engine()->userEngine()->userByUserId(requesterUserId()).isNull()) {
    return Permission(false, userNotFoundText(requesterUserId()));
  }
  const qint64 roomId = textMessage.roomId();
  // Membership is checked before any grant, so even an admin outside the room is refused.
  if (engine()
          ->userToRoomRelationEngine()
          ->userToRoomRelationByUserIdAndRoomId(requesterUserId(), roomId)
          .isNull()) {
    return Permission(false, userToRoomRelationNotFoundText(requesterUserId(), roomId));
  }
  // Lives on the stack without a parent and is asked once. It gets no new type, so it judges a
  // plain edit, and its refusal text is dropped because other grounds may still apply.
  const UpdateTextMessagePermissionWatcher updateWatcher(m_textMessageId, requesterUserId(),
                                                         engine());
  if (updateWatcher.permission().isGranted()) {
    return Permission(true, QString());
  }
  if (textMessage.textMessageType() == TextMessageType::Issue) {
    const QList<qint64> &assignees = textMessage.properties().issueAssignees();
    // binary_search needs the assignee ids in ascending order: in 3, 7, 9 it finds 7, but in an
    // unsorted list it could miss an assignee.
    if (textMessage.userId() == requesterUserId() ||
        std::binary_search(assignees.cbegin(), assignees.cend(), requesterUserId())) {
      return Permission(true, QString());
    }
    const RoomPermissions permissions =
        effectiveRoomPermissions(requesterUserId(), roomId, engine());
    return Permission(
        permissions.m_canChangePropertiesOfUnrelatedIssues == PermissionState::Granted,
        QString());
  }
  return Permission(false, QStringLiteral("Issue expected"));
}

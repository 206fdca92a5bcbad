/*
 * Checks that the requester has a relation to the room, then lets one of two room flags decide. As
 * the message does not exist yet, the caller says where it will go, and clone must pass that
 * choice on together with the room id.
 */
#include "CreateAttachmentWithNewTextMessagePermissionWatcher.h"

#include "EffectivePermissions.h"
#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

CreateAttachmentWithNewTextMessagePermissionWatcher::
    CreateAttachmentWithNewTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion,
                                                        qint64 requesterUserId, Engine *engine,
                                                        QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent),
      m_roomId(roomId),
      m_isInDiscussion(isInDiscussion) {
  updatePermission();
}

PermissionWatcher *CreateAttachmentWithNewTextMessagePermissionWatcher::clone(
    QObject *parent) const {
  return new CreateAttachmentWithNewTextMessagePermissionWatcher(
      m_roomId, m_isInDiscussion, requesterUserId(), engine(), parent);
}

Permission CreateAttachmentWithNewTextMessagePermissionWatcher::determinePermission() const {
  // Gives a missing relation its own reason text, whereas a refusal by flag below leaves the
  // reason empty. Admins get no exemption from this check.
  if (engine()
          ->userToRoomRelationEngine()
          ->userToRoomRelationByUserIdAndRoomId(requesterUserId(), m_roomId)
          .isNull()) {
    return Permission(false, userToRoomRelationNotFoundText(requesterUserId(), m_roomId));
  }
  const RoomPermissions permissions =
      effectiveRoomPermissions(requesterUserId(), m_roomId, engine());
  // The two places are independent: with the main thread flag granted and the discussion flag not,
  // the same user may send files at top level but not in a reply.
  const PermissionState canSendFiles = m_isInDiscussion
                                           ? permissions.m_canSendFilesIntoRoomInDiscussion
                                           : permissions.m_canSendFilesIntoRoomInMainThread;
  return Permission(canSendFiles == PermissionState::Granted, QString());
}

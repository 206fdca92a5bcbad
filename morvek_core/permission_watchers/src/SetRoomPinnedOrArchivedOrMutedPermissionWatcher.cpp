/*
 * Lets the members of a room set its pinned, archived or muted state for themselves, asking for
 * nothing beyond an existing room and an existing membership. The constructor computes the first
 * answer, and onEngineEvent recomputes it when a relation in the same room is updated.
 */
#include "SetRoomPinnedOrArchivedOrMutedPermissionWatcher.h"

#include <QDebug>

#include "Engine.h"
#include "EngineEvent.h"
#include "LookUpFailureTexts.h"
#include "Room.h"
#include "RoomEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationUpdatedEngineEvent.h"

SetRoomPinnedOrArchivedOrMutedPermissionWatcher::SetRoomPinnedOrArchivedOrMutedPermissionWatcher(
    qint64 roomId, qint64 requesterUserId, Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_roomId(roomId) {
  updatePermission();
}

PermissionWatcher *SetRoomPinnedOrArchivedOrMutedPermissionWatcher::clone(QObject *parent) const {
  return new SetRoomPinnedOrArchivedOrMutedPermissionWatcher(m_roomId, requesterUserId(), engine(),
                                                             parent);
}

Permission SetRoomPinnedOrArchivedOrMutedPermissionWatcher::determinePermission() const {
  if (engine()->roomEngine()->roomByRoomId(m_roomId).isNull()) {
    // The reason goes to the log alone; the refusal itself carries no text.
    qCritical() << roomNotFoundText(m_roomId);
    return Permission(false, QString());
  }
  if (engine()
          ->userToRoomRelationEngine()
          ->userToRoomRelationByUserIdAndRoomId(requesterUserId(), m_roomId)
          .isNull()) {
    qCritical() << userToRoomRelationNotFoundText(requesterUserId(), m_roomId);
    return Permission(false, QString());
  }
  return Permission(true, QString());
}

void SetRoomPinnedOrArchivedOrMutedPermissionWatcher::onEngineEvent(const EngineEvent &event) {
  if (event.type().value() != EngineEventType::UserToRoomRelationUpdatedEngineEvent) {
    return;
  }
  // The type test above makes this downcast valid. The user is not compared, so an update of
  // another member's relation in the room recomputes too.
  if (static_cast<const UserToRoomRelationUpdatedEngineEvent &>(event).roomId() == m_roomId) {
    updatePermission();
  }
}

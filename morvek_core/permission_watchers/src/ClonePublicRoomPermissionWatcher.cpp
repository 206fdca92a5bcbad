/*
 * Adds room checks in front of the inherited rule for creating a public room: the source must
 * exist, be Public and have a relation to the requester. Only when all three hold does the base
 * class's global flag decide.
 */
#include "ClonePublicRoomPermissionWatcher.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "Room.h"
#include "RoomEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

// The tagged base constructor skips its own updatePermission call. During base construction
// m_roomId is not yet set and virtual calls do not reach this class, so the answer is computed
// here instead.
ClonePublicRoomPermissionWatcher::ClonePublicRoomPermissionWatcher(qint64 roomId,
                                                                   qint64 requesterUserId,
                                                                   Engine *engine, QObject *parent)
    : CreatePublicRoomPermissionWatcher(DeferComputation(), requesterUserId, engine, parent),
      m_roomId(roomId) {
  updatePermission();
}

PermissionWatcher *ClonePublicRoomPermissionWatcher::clone(QObject *parent) const {
  return new ClonePublicRoomPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission ClonePublicRoomPermissionWatcher::determinePermission() const {
  const Room room = engine()->roomEngine()->roomByRoomId(m_roomId);
  if (room.isNull()) {
    return Permission(false, roomNotFoundText(m_roomId));
  }
  if (room.roomType() != RoomType::Public) {
    return Permission(false, QStringLiteral("Only Public room can be cloned"));
  }
  const UserToRoomRelation relation =
      engine()->userToRoomRelationEngine()->userToRoomRelationByUserIdAndRoomId(requesterUserId(),
                                                                                m_roomId);
  // There is no admin exception: without a relation to the source room the requester is denied,
  // even with the right to create public rooms.
  if (relation.isNull()) {
    return Permission(false, userToRoomRelationNotFoundText(requesterUserId(), m_roomId));
  }
  return createPublicRoomPermission();
}

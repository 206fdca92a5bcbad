/*
 * Decides whether the requester may call in a room, from the effective intercom permissions there.
 * The requester must be able to listen and talk; in a private room the other members must be too,
 * while in other room types their permissions are not consulted. Every refusal has an empty
 * reason.
 */
#include "CanCallPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "Engine.h"
#include "Room.h"
#include "RoomEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationSet.h"

CanCallPermissionWatcher::CanCallPermissionWatcher(qint64 roomId, qint64 requesterUserId,
                                                   Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_roomId(roomId) {
  updatePermission();
}

PermissionWatcher *CanCallPermissionWatcher::clone(QObject *parent) const {
  return new CanCallPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission CanCallPermissionWatcher::determinePermission() const {
  const auto canListenAndTalk = [this](qint64 userId) {
    const RoomPermissions permissions = effectiveRoomPermissions(userId, m_roomId, engine());
    // Both flags must be exactly Granted; any other state of either one counts as a no.
    return permissions.m_canIntercomListen == PermissionState::Granted &&
           permissions.m_canIntercomTalk == PermissionState::Granted;
  };
  if (!canListenAndTalk(requesterUserId())) {
    return Permission(false, QString());
  }
  const Room room = engine()->roomEngine()->roomByRoomId(m_roomId);
  if (room.isNull()) {
    return Permission(false, QString());
  }
  if (room.roomType() == RoomType::Private) {
    const UserToRoomRelationSet relations =
        engine()->userToRoomRelationEngine()->userToRoomRelationsByRoomId(m_roomId);
    for (const UserToRoomRelation &relation : relations) {
      // The requester passed this test above and is skipped. With members 3 and 5 and requester 3,
      // only 5 is tested here, and a 5 who may listen but not talk refuses the call.
      if (relation.userId() != requesterUserId() && !canListenAndTalk(relation.userId())) {
        return Permission(false, QString());
      }
    }
  }
  return Permission(true, QString());
}

/*
 * Grants reading to whoever has a relation to the room, and to nobody else. No admin exception is
 * made, and the room itself is not looked up, so the relation-not-found text is the only reason a
 * denial carries.
 */
#include "ReadRoomContentPermissionWatcher.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

ReadRoomContentPermissionWatcher::ReadRoomContentPermissionWatcher(qint64 roomId,
                                                                   qint64 requesterUserId,
                                                                   Engine *engine,
                                                                   QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_roomId(roomId) {
  updatePermission();
}

PermissionWatcher *ReadRoomContentPermissionWatcher::clone(QObject *parent) const {
  return new ReadRoomContentPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission ReadRoomContentPermissionWatcher::determinePermission() const {
  // Looked up at every computation, so a requester whose relation is gone loses the permission at
  // the next engine event.
  const UserToRoomRelation relation =
      engine()->userToRoomRelationEngine()->userToRoomRelationByUserIdAndRoomId(requesterUserId(),
                                                                                m_roomId);
  if (relation.isNull()) {
    return Permission(false, userToRoomRelationNotFoundText(requesterUserId(), m_roomId));
  }
  return Permission(true, QString());
}

/*
 * Tests the pair of users, then the requester's global flag, and last whether the two already
 * share a private room. The search for the room comes at the end because it needs a real partner
 * id.
 */
#include "CreatePrivateRoomPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "Engine.h"
#include "Room.h"
#include "RoomEngine.h"

CreatePrivateRoomPermissionWatcher::CreatePrivateRoomPermissionWatcher(qint64 otherUserId,
                                                                       qint64 requesterUserId,
                                                                       Engine *engine,
                                                                       QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_otherUserId(otherUserId) {
  updatePermission();
}

PermissionWatcher *CreatePrivateRoomPermissionWatcher::clone(QObject *parent) const {
  return new CreatePrivateRoomPermissionWatcher(m_otherUserId, requesterUserId(), engine(), parent);
}

Permission CreatePrivateRoomPermissionWatcher::determinePermission() const {
  if (m_otherUserId == requesterUserId()) {
    return Permission(false, QStringLiteral("Private chat with yourself"));
  }
  if (effectiveGlobalPermissions(requesterUserId(), engine()).m_canCreatePrivateRoom !=
      PermissionState::Granted) {
    return Permission(false, QString());
  }
  // No partner is chosen yet, so there is no pair to search for and the flag alone has decided. A
  // later choice needs a new watcher, as m_otherUserId is const.
  if (m_otherUserId == -1) {
    return Permission(true, QString());
  }
  const Room existing =
      engine()->roomEngine()->findPrivateRoomByUserIds(requesterUserId(), m_otherUserId);
  // A grant means that no room was found for the pair; an existing one denies with an empty
  // reason.
  return Permission(existing.isNull(), QString());
}

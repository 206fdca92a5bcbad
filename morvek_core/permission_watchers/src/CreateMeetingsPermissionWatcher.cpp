/*
 * Refuses meetings in discussions outright and otherwise lets one room flag decide.
 * CreateTextMessagePermissionWatcher builds this watcher for messages of type Meeting and hands on
 * its denial unchanged.
 */
#include "CreateMeetingsPermissionWatcher.h"

#include "EffectivePermissions.h"

CreateMeetingsPermissionWatcher::CreateMeetingsPermissionWatcher(qint64 roomId,
                                                                 bool isInDiscussion,
                                                                 qint64 requesterUserId,
                                                                 Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent),
      m_roomId(roomId),
      m_isInDiscussion(isInDiscussion) {
  updatePermission();
}

PermissionWatcher *CreateMeetingsPermissionWatcher::clone(QObject *parent) const {
  return new CreateMeetingsPermissionWatcher(m_roomId, m_isInDiscussion, requesterUserId(),
                                             engine(), parent);
}

Permission CreateMeetingsPermissionWatcher::determinePermission() const {
  // Answered before any permissions are calculated, so no flag and no role can open this case, and
  // the requester gets a specific reason instead of an empty one.
  if (m_isInDiscussion) {
    return Permission(false, QStringLiteral("Creating meetings in discussion is forbidden"));
  }
  const RoomPermissions permissions =
      effectiveRoomPermissions(requesterUserId(), m_roomId, engine());
  return Permission(permissions.m_canCreateMeetings == PermissionState::Granted, QString());
}

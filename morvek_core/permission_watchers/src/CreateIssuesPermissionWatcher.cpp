/*
 * Maps one room flag of the requester to a grant or a denial with an empty reason.
 * CreateTextMessagePermissionWatcher asks this rule first when the new message is an Issue.
 */
#include "CreateIssuesPermissionWatcher.h"

#include "EffectivePermissions.h"

CreateIssuesPermissionWatcher::CreateIssuesPermissionWatcher(qint64 roomId,
                                                             qint64 requesterUserId,
                                                             Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_roomId(roomId) {
  updatePermission();
}

PermissionWatcher *CreateIssuesPermissionWatcher::clone(QObject *parent) const {
  return new CreateIssuesPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission CreateIssuesPermissionWatcher::determinePermission() const {
  const RoomPermissions permissions =
      effectiveRoomPermissions(requesterUserId(), m_roomId, engine());
  // This covers the issue right alone; the right to send text messages is a separate flag that is
  // not looked at here.
  return Permission(permissions.m_canCreateIssues == PermissionState::Granted, QString());
}

/*
 * Decides whether the requester may talk over the room's intercom by testing the effective room
 * flag; as the reason is empty in both outcomes, changed is emitted only when the answer flips.
 */
#include "IntercomTalkPermissionWatcher.h"

#include "EffectivePermissions.h"

IntercomTalkPermissionWatcher::IntercomTalkPermissionWatcher(qint64 roomId, qint64 requesterUserId,
                                                             Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_roomId(roomId) {
  updatePermission();
}

PermissionWatcher *IntercomTalkPermissionWatcher::clone(QObject *parent) const {
  return new IntercomTalkPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission IntercomTalkPermissionWatcher::determinePermission() const {
  return Permission(
      effectiveRoomPermissions(requesterUserId(), m_roomId, engine()).m_canIntercomTalk ==
          PermissionState::Granted,
      QString());
}

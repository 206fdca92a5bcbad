/*
 * Extends the single-room decision to a list by building a temporary
 * AddUserToPublicRoomPermissionWatcher for each room in list order. All rooms must be granted.
 */
#include "AddUserToPublicRoomsPermissionWatcher.h"

#include "AddUserToPublicRoomPermissionWatcher.h"

AddUserToPublicRoomsPermissionWatcher::AddUserToPublicRoomsPermissionWatcher(
    qint64 targetUserId, const QList<qint64> &roomIds, qint64 requesterUserId, Engine *engine,
    bool skipUserLookUp, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent),
      m_targetUserId(targetUserId),
      m_roomIds(roomIds),
      m_skipUserLookUp(skipUserLookUp) {
  updatePermission();
}

PermissionWatcher *AddUserToPublicRoomsPermissionWatcher::clone(QObject *parent) const {
  return new AddUserToPublicRoomsPermissionWatcher(m_targetUserId, m_roomIds, requesterUserId(),
                                                   engine(), m_skipUserLookUp, parent);
}

Permission AddUserToPublicRoomsPermissionWatcher::determinePermission() const {
  for (const qint64 roomId : m_roomIds) {
    const Permission permission =
        AddUserToPublicRoomPermissionWatcher(m_targetUserId, roomId, requesterUserId(), engine(),
                                             m_skipUserLookUp)
            .permission();
    if (!permission.isGranted()) {
      // The refusal is passed on unchanged with its reason, and later rooms are not checked. With
      // rooms 4, 7 and 9 and a refusal for 7, room 9 is never looked at. Checking adds nobody, so
      // a room listed twice gets no refusal for the repetition.
      return permission;
    }
  }
  return Permission(true, QString());
}

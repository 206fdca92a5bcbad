#pragma once

#include <QByteArray>
#include <QString>

#include "RoomPermissions.h"

// A member's own settings for one room, kept in the relation's PROPERTIES BLOB: an ArgMap
// with keys 1 to 5, all always written. The BLOB also enters the digest of the users-to-rooms
// chart that clients compare, so its bytes must not change. A plain value.
class UserToRoomRelationProperties {
 public:
  // No flag set; every personal permission Inherited.
  UserToRoomRelationProperties() = default;

  bool isModerator() const { return m_isModerator; }
  void setIsModerator(bool value) { m_isModerator = value; }
  bool isArchived() const { return m_isArchived; }
  void setIsArchived(bool value) { m_isArchived = value; }
  bool isPinned() const { return m_isPinned; }
  void setIsPinned(bool value) { m_isPinned = value; }
  bool isNotificationsMuted() const { return m_isNotificationsMuted; }
  void setIsNotificationsMuted(bool value) { m_isNotificationsMuted = value; }
  const RoomPermissions &personalRoomPermissions() const { return m_personalRoomPermissions; }
  void setPersonalRoomPermissions(const RoomPermissions &value) {
    m_personalRoomPermissions = value;
  }

  bool operator==(const UserToRoomRelationProperties &other) const = default;

  // Never fails: bytes that are no ArgMap give the defaults, silently; a missing key or another
  // item type gives that field's default.
  static UserToRoomRelationProperties fromByteArray(const QByteArray &bytes);
  QByteArray toByteArray() const;

  QString toString() const;

 private:
  bool m_isModerator = false;
  bool m_isArchived = false;
  bool m_isPinned = false;
  bool m_isNotificationsMuted = false;
  RoomPermissions m_personalRoomPermissions;
};

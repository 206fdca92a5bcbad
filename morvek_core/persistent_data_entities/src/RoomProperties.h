#pragma once

#include <QByteArray>
#include <QString>

#include "RoomPermissions.h"

// The record in a room's PROPERTIES BLOB: the room's own layer of room permissions and three
// membership switches. A plain value; the BLOB is an ArgMap with keys 1 to 4, all always written.
class RoomProperties {
 public:
  // Every permission Inherited; only self-remove is allowed.
  RoomProperties() = default;

  const RoomPermissions &specificRoomPermissions() const { return m_specificRoomPermissions; }
  void setSpecificRoomPermissions(const RoomPermissions &specificRoomPermissions) {
    m_specificRoomPermissions = specificRoomPermissions;
  }
  bool autoAddNewUsersToThisRoom() const { return m_autoAddNewUsersToThisRoom; }
  void setAutoAddNewUsersToThisRoom(bool value) { m_autoAddNewUsersToThisRoom = value; }
  bool canUserSelfAddToThisRoom() const { return m_canUserSelfAddToThisRoom; }
  void setCanUserSelfAddToThisRoom(bool value) { m_canUserSelfAddToThisRoom = value; }
  bool canUserSelfRemoveFromThisRoom() const { return m_canUserSelfRemoveFromThisRoom; }
  void setCanUserSelfRemoveFromThisRoom(bool value) { m_canUserSelfRemoveFromThisRoom = value; }

  bool operator==(const RoomProperties &other) const = default;

  // Never fails: bytes that are no ArgMap give the defaults, silently; a missing key or another
  // item type gives that field's default.
  static RoomProperties fromByteArray(const QByteArray &bytes);
  QByteArray toByteArray() const;

  QString toString() const;

 private:
  RoomPermissions m_specificRoomPermissions;
  bool m_autoAddNewUsersToThisRoom = false;
  bool m_canUserSelfAddToThisRoom = false;
  bool m_canUserSelfRemoveFromThisRoom = true;
};

/*
 * Converts a room's properties to and from the stored ArgMap bytes and to text. Writing and
 * reading go through the same numeric keys, and the permission set travels as a nested byte array
 * in its own format. A new field needs a key, a read, a write and a line in toString.
 */
#include "RoomProperties.h"

#include "ArgMap.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"

namespace {

// These numbers are part of the stored bytes. Renumbering or reusing one would make existing
// records read back wrongly.
enum RoomPropertiesKey : qint16 {
  kSpecificRoomPermissions = 1,
  kAutoAddNewUsersToThisRoom = 2,
  kCanUserSelfAddToThisRoom = 3,
  kCanUserSelfRemoveFromThisRoom = 4,
};

}  // namespace

RoomProperties RoomProperties::fromByteArray(const QByteArray &bytes) {
  RoomProperties properties;
  ArgMap map;
  if (!ArgMap::fromByteArray(bytes, &map)) {
    return properties;
  }
  properties.m_specificRoomPermissions = RoomPermissions::valueFromByteArray(
      map.valueByteArray(kSpecificRoomPermissions, QByteArray()));
  // The fresh object's own value is the fallback, so the defaults live in the header alone. A
  // record without key 4, for example, reads back with self-remove allowed.
  properties.m_autoAddNewUsersToThisRoom =
      map.valueBool(kAutoAddNewUsersToThisRoom, properties.m_autoAddNewUsersToThisRoom);
  properties.m_canUserSelfAddToThisRoom =
      map.valueBool(kCanUserSelfAddToThisRoom, properties.m_canUserSelfAddToThisRoom);
  properties.m_canUserSelfRemoveFromThisRoom =
      map.valueBool(kCanUserSelfRemoveFromThisRoom, properties.m_canUserSelfRemoveFromThisRoom);
  return properties;
}

QByteArray RoomProperties::toByteArray() const {
  ArgMap map;
  map.insertByteArray(kSpecificRoomPermissions, m_specificRoomPermissions.toByteArray());
  map.insertBool(kAutoAddNewUsersToThisRoom, m_autoAddNewUsersToThisRoom);
  map.insertBool(kCanUserSelfAddToThisRoom, m_canUserSelfAddToThisRoom);
  map.insertBool(kCanUserSelfRemoveFromThisRoom, m_canUserSelfRemoveFromThisRoom);
  return map.toByteArray();
}

QString RoomProperties::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("RoomProperties::toString")));
  builder.add(QStringLiteral("m_specificRoomPermissions.toString()"),
              m_specificRoomPermissions.toString());
  builder.addBool(QStringLiteral("m_autoAddNewUsersToThisRoom"), m_autoAddNewUsersToThisRoom);
  builder.addBool(QStringLiteral("m_canUserSelfAddToThisRoom"), m_canUserSelfAddToThisRoom);
  builder.addBool(QStringLiteral("m_canUserSelfRemoveFromThisRoom"),
                  m_canUserSelfRemoveFromThisRoom);
  return builder.toString();
}

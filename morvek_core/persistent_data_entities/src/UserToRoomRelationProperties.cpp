/*
 * Translates a member's room settings to and from their stored bytes. Writing puts each field into
 * an ArgMap under a fixed numeric key, and reading starts from a default value and fills the
 * fields by the same keys. Both directions and the key enum must therefore change together.
 */
#include "UserToRoomRelationProperties.h"

#include "ArgMap.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"

namespace {

// The numbers are part of the stored form. Renumbering would make existing bytes load into the
// wrong field, so a new field needs a number not used before.
enum UserToRoomRelationPropertiesKey : qint16 {
  kIsModerator = 1,
  kIsArchived = 2,
  kIsPinned = 3,
  kIsNotificationsMuted = 4,
  kPersonalRoomPermissions = 5,
};

}  // namespace

UserToRoomRelationProperties UserToRoomRelationProperties::fromByteArray(const QByteArray &bytes) {
  UserToRoomRelationProperties properties;
  ArgMap map;
  // On failure properties still holds its member defaults, because no field is assigned before
  // this check.
  if (!ArgMap::fromByteArray(bytes, &map)) {
    return properties;
  }
  properties.m_isModerator = map.valueBool(kIsModerator, false);
  properties.m_isArchived = map.valueBool(kIsArchived, false);
  properties.m_isPinned = map.valueBool(kIsPinned, false);
  properties.m_isNotificationsMuted = map.valueBool(kIsNotificationsMuted, false);
  // The permissions are bytes nested inside the map and decoded by their own type; a missing key
  // hands that decoder an empty array.
  properties.m_personalRoomPermissions =
      RoomPermissions::valueFromByteArray(map.valueByteArray(kPersonalRoomPermissions, {}));
  return properties;
}

// A false flag is written too. Leaving out defaults would still load the same, but it would alter
// the bytes that UsersToRoomsChart::checksum() hashes.
QByteArray UserToRoomRelationProperties::toByteArray() const {
  ArgMap map;
  map.insertBool(kIsModerator, m_isModerator);
  map.insertBool(kIsArchived, m_isArchived);
  map.insertBool(kIsPinned, m_isPinned);
  map.insertBool(kIsNotificationsMuted, m_isNotificationsMuted);
  map.insertByteArray(kPersonalRoomPermissions, m_personalRoomPermissions.toByteArray());
  return map.toByteArray();
}

QString UserToRoomRelationProperties::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
      QStringLiteral("UserToRoomRelationProperties::toString")));
  builder.addBool(QStringLiteral("m_isModerator"), m_isModerator);
  builder.addBool(QStringLiteral("m_isArchived"), m_isArchived);
  builder.addBool(QStringLiteral("m_isPinned"), m_isPinned);
  builder.addBool(QStringLiteral("m_isNotificationsMuted"), m_isNotificationsMuted);
  builder.add(QStringLiteral("m_personalRoomPermissions.toString()"),
              m_personalRoomPermissions.toString());
  return builder.toString();
}

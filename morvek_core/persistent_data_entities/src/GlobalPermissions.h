#pragma once

#include <QByteArray>
#include <QString>

#include "PermissionState.h"

// The seven server-wide rights of a user, one PermissionState each: the server's basic global
// permissions and a user's personal layer over them. A plain value, members in key order 1 to 7.
class GlobalPermissions {
 public:
  // Every member Inherited: where every reader starts.
  GlobalPermissions() = default;
  GlobalPermissions(PermissionState canCreatePrivateRoom, PermissionState canCreatePublicRoom,
                    PermissionState canSeeOtherUsersPropertiesPersonalDetails,
                    PermissionState canChangePassword, PermissionState uiCanSeeTaskBoard,
                    PermissionState uiCanSeeMeetingBoard, PermissionState canRenewWebApiAccessToken);

  static const GlobalPermissions &allDenied();
  static const GlobalPermissions &allGranted();

  // Reads the current form (an ArgMap of keys 1 to 7, Int8 each) or the older form (an ArgList
  // starting with two Bools). Bytes of neither form log "ArgMap::fromByteArray failed", give
  // false and leave *out as it was.
  static bool fromByteArray(const QByteArray &bytes, GlobalPermissions *out);
  static bool fromLegacyByteArray(const QByteArray &bytes, GlobalPermissions *out);
  // Never fails: unreadable bytes give every member Inherited.
  static GlobalPermissions valueFromByteArray(const QByteArray &bytes);
  QByteArray toByteArray() const;

  QString toString() const;

  bool operator==(const GlobalPermissions &other) const = default;

  // The members in key order, for code that treats every flag alike (layers, readers, writers).
  static constexpr int kFlagCount = 7;
  static PermissionState GlobalPermissions::*const kFlags[kFlagCount];

  PermissionState m_canCreatePrivateRoom = PermissionState::Inherited;
  PermissionState m_canCreatePublicRoom = PermissionState::Inherited;
  PermissionState m_canSeeOtherUsersPropertiesPersonalDetails = PermissionState::Inherited;
  PermissionState m_canChangePassword = PermissionState::Inherited;
  PermissionState m_uiCanSeeTaskBoard = PermissionState::Inherited;
  PermissionState m_uiCanSeeMeetingBoard = PermissionState::Inherited;
  PermissionState m_canRenewWebApiAccessToken = PermissionState::Inherited;
};

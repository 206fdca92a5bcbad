#pragma once

#include <QString>

#include "ArgList.h"
#include "RoomPermissions.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [ByteArray m_basicPrivateRoomPermissions (RoomPermissions BLOB)]: the stored basic permissions of
// private rooms changed; carries the new set.
class BasicPrivateRoomPermissionsChangedEvent : public NetworkMessage {
 public:
  BasicPrivateRoomPermissionsChangedEvent();
  explicit BasicPrivateRoomPermissionsChangedEvent(
      const RoomPermissions &basicPrivateRoomPermissions);

  static BasicPrivateRoomPermissionsChangedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // The set alone, without the null mark.
  QString toString() const override;

  const RoomPermissions &basicPrivateRoomPermissions() const {
    return m_basicPrivateRoomPermissions;
  }

  bool operator==(const BasicPrivateRoomPermissionsChangedEvent &other) const = default;

 private:
  RoomPermissions m_basicPrivateRoomPermissions;
};

}  // namespace client_server_protocol

#pragma once

#include <QString>

#include "ArgList.h"
#include "RoomPermissions.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [ByteArray m_basicPublicRoomPermissions (RoomPermissions BLOB)]: the stored basic permissions of
// public rooms changed; carries the new set.
class BasicPublicRoomPermissionsChangedEvent : public NetworkMessage {
 public:
  BasicPublicRoomPermissionsChangedEvent();
  explicit BasicPublicRoomPermissionsChangedEvent(
      const RoomPermissions &basicPublicRoomPermissions);

  static BasicPublicRoomPermissionsChangedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // The set alone, without the null mark.
  QString toString() const override;

  const RoomPermissions &basicPublicRoomPermissions() const { return m_basicPublicRoomPermissions; }

  bool operator==(const BasicPublicRoomPermissionsChangedEvent &other) const = default;

 private:
  RoomPermissions m_basicPublicRoomPermissions;
};

}  // namespace client_server_protocol

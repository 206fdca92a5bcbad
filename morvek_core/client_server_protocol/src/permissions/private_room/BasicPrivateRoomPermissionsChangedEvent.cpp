/*
 * Implements the event that carries a new basic permission set for private rooms. It derives
 * straight from NetworkMessage and its one item is the permissions blob, so it holds no request id
 * to match it with a request.
 */
#include "permissions/private_room/BasicPrivateRoomPermissionsChangedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/PermissionMessageForms.h"

namespace client_server_protocol {

// The true flag marks the event as null; the constructor that takes a set passes false.
BasicPrivateRoomPermissionsChangedEvent::BasicPrivateRoomPermissionsChangedEvent()
    : NetworkMessage(NetworkMessageType::BasicPrivateRoomPermissionsChangedEvent, true) {}

BasicPrivateRoomPermissionsChangedEvent::BasicPrivateRoomPermissionsChangedEvent(
    const RoomPermissions &basicPrivateRoomPermissions)
    : NetworkMessage(NetworkMessageType::BasicPrivateRoomPermissionsChangedEvent, false),
      m_basicPrivateRoomPermissions(basicPrivateRoomPermissions) {}

BasicPrivateRoomPermissionsChangedEvent BasicPrivateRoomPermissionsChangedEvent::fromArgs(
    const ArgList &args) {
  // Must stay the counterpart of permissionsOnlyArgs in toArgs, since the requestIdAndPermissions
  // helpers expect an id ahead of the blob.
  return client_server_protocol_impl::permissionsOnlyFromArgs<
      BasicPrivateRoomPermissionsChangedEvent, RoomPermissions>(args);
}

ArgList BasicPrivateRoomPermissionsChangedEvent::toArgs() const {
  return client_server_protocol_impl::permissionsOnlyArgs(m_basicPrivateRoomPermissions);
}

QString BasicPrivateRoomPermissionsChangedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.add(QStringLiteral("m_basicPrivateRoomPermissions.toString()"),
              m_basicPrivateRoomPermissions.toString());
  return builder.toString();
}

}  // namespace client_server_protocol

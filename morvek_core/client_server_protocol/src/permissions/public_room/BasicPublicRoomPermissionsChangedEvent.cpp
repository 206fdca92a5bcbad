/*
 * Implements the event that carries a new basic permission set for public rooms. The
 * RoomPermissions blob is its single item in both directions, so there is no request id in the
 * list and receivers cannot tie the event to a request by it.
 */
#include "permissions/public_room/BasicPublicRoomPermissionsChangedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/PermissionMessageForms.h"

namespace client_server_protocol {

// Passes true to mark the event as null and leaves the set default-constructed.
BasicPublicRoomPermissionsChangedEvent::BasicPublicRoomPermissionsChangedEvent()
    : NetworkMessage(NetworkMessageType::BasicPublicRoomPermissionsChangedEvent, true) {}

BasicPublicRoomPermissionsChangedEvent::BasicPublicRoomPermissionsChangedEvent(
    const RoomPermissions &basicPublicRoomPermissions)
    : NetworkMessage(NetworkMessageType::BasicPublicRoomPermissionsChangedEvent, false),
      m_basicPublicRoomPermissions(basicPublicRoomPermissions) {}

BasicPublicRoomPermissionsChangedEvent BasicPublicRoomPermissionsChangedEvent::fromArgs(
    const ArgList &args) {
  // Reads the blob as the first item, which matches permissionsOnlyArgs; a helper that expects an
  // id would misread the list.
  return client_server_protocol_impl::permissionsOnlyFromArgs<
      BasicPublicRoomPermissionsChangedEvent, RoomPermissions>(args);
}

ArgList BasicPublicRoomPermissionsChangedEvent::toArgs() const {
  return client_server_protocol_impl::permissionsOnlyArgs(m_basicPublicRoomPermissions);
}

QString BasicPublicRoomPermissionsChangedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.add(QStringLiteral("m_basicPublicRoomPermissions.toString()"),
              m_basicPublicRoomPermissions.toString());
  return builder.toString();
}

}  // namespace client_server_protocol

/*
 * Implements the answer that returns the stored basic permissions of public rooms. fromArgs and
 * toArgs share one two-item layout, the request id and then the RoomPermissions blob, and a change
 * to either side has to be made to the other.
 */
#include "permissions/public_room/BasicPublicRoomPermissionsResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/PermissionMessageForms.h"

namespace client_server_protocol {

BasicPublicRoomPermissionsResponse::BasicPublicRoomPermissionsResponse()
    : Response(NetworkMessageType::BasicPublicRoomPermissionsResponse) {}

// An error cannot be passed in, as the layout would not carry it; the base receives a
// default-constructed one.
BasicPublicRoomPermissionsResponse::BasicPublicRoomPermissionsResponse(
    qint32 requestId, const RoomPermissions &basicPublicRoomPermissions)
    : Response(NetworkMessageType::BasicPublicRoomPermissionsResponse, requestId, ResponseError()),
      m_basicPublicRoomPermissions(basicPublicRoomPermissions) {}

BasicPublicRoomPermissionsResponse BasicPublicRoomPermissionsResponse::fromArgs(
    const ArgList &args) {
  return client_server_protocol_impl::requestIdAndPermissionsFromArgs<
      BasicPublicRoomPermissionsResponse, RoomPermissions>(args);
}

ArgList BasicPublicRoomPermissionsResponse::toArgs() const {
  return client_server_protocol_impl::requestIdAndPermissionsArgs(requestId(),
                                                                  m_basicPublicRoomPermissions);
}

QString BasicPublicRoomPermissionsResponse::toString() const {
  // The base's own text goes to the builder too, so the output is not limited to the set.
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_basicPublicRoomPermissions.toString()"),
              m_basicPublicRoomPermissions.toString());
  return builder.toString();
}

}  // namespace client_server_protocol

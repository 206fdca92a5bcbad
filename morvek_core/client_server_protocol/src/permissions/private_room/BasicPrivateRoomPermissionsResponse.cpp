/*
 * Implements the answer that returns the stored basic permissions of private rooms under the id of
 * the request. The id and the RoomPermissions blob are written and read by one pair of shared
 * helpers, which fixes their order.
 */
#include "permissions/private_room/BasicPrivateRoomPermissionsResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/PermissionMessageForms.h"

namespace client_server_protocol {

BasicPrivateRoomPermissionsResponse::BasicPrivateRoomPermissionsResponse()
    : Response(NetworkMessageType::BasicPrivateRoomPermissionsResponse) {}

// The item layout has no place for an error, so the base gets a default-constructed ResponseError.
BasicPrivateRoomPermissionsResponse::BasicPrivateRoomPermissionsResponse(
    qint32 requestId, const RoomPermissions &basicPrivateRoomPermissions)
    : Response(NetworkMessageType::BasicPrivateRoomPermissionsResponse, requestId, ResponseError()),
      m_basicPrivateRoomPermissions(basicPrivateRoomPermissions) {}

BasicPrivateRoomPermissionsResponse BasicPrivateRoomPermissionsResponse::fromArgs(
    const ArgList &args) {
  return client_server_protocol_impl::requestIdAndPermissionsFromArgs<
      BasicPrivateRoomPermissionsResponse, RoomPermissions>(args);
}

ArgList BasicPrivateRoomPermissionsResponse::toArgs() const {
  return client_server_protocol_impl::requestIdAndPermissionsArgs(requestId(),
                                                                  m_basicPrivateRoomPermissions);
}

QString BasicPrivateRoomPermissionsResponse::toString() const {
  // Adds the text of the Response base, which the toString of the matching set request has no
  // counterpart for.
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_basicPrivateRoomPermissions.toString()"),
              m_basicPrivateRoomPermissions.toString());
  return builder.toString();
}

}  // namespace client_server_protocol

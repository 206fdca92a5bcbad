/*
 * Implements the message pair that replaces the basic permissions of private rooms. The request
 * sends its id and the full new set through the id-and-permissions helpers; the response sends the
 * id and an error through the action-response helpers. The two families have different second
 * items, so a message must be written and read by the same one.
 */
#include "permissions/private_room/SetBasicPrivateRoomPermissionsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"
#include "impl/PermissionMessageForms.h"


namespace client_server_protocol {

// The set stays default-constructed, so check isNull() before treating it as a real choice of
// permissions.
SetBasicPrivateRoomPermissionsRequest::SetBasicPrivateRoomPermissionsRequest()
    : Request(NetworkMessageType::SetBasicPrivateRoomPermissionsRequest) {}

SetBasicPrivateRoomPermissionsRequest::SetBasicPrivateRoomPermissionsRequest(
    qint32 requestId, const RoomPermissions &basicPrivateRoomPermissions)
    : Request(NetworkMessageType::SetBasicPrivateRoomPermissionsRequest, requestId),
      m_basicPrivateRoomPermissions(basicPrivateRoomPermissions) {}

SetBasicPrivateRoomPermissionsRequest SetBasicPrivateRoomPermissionsRequest::fromArgs(
    const ArgList &args) {
  // RoomPermissions here has to match the type of the member that toArgs encodes.
  return client_server_protocol_impl::requestIdAndPermissionsFromArgs<
      SetBasicPrivateRoomPermissionsRequest, RoomPermissions>(args);
}

ArgList SetBasicPrivateRoomPermissionsRequest::toArgs() const {
  return client_server_protocol_impl::requestIdAndPermissionsArgs(requestId(),
                                                                  m_basicPrivateRoomPermissions);
}

QString SetBasicPrivateRoomPermissionsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  // Without this mark a null request would print like one holding a default-constructed set.
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_basicPrivateRoomPermissions.toString()"),
              m_basicPrivateRoomPermissions.toString());
  return builder.toString();
}

SetBasicPrivateRoomPermissionsResponse::SetBasicPrivateRoomPermissionsResponse()
    : Response(NetworkMessageType::SetBasicPrivateRoomPermissionsResponse) {}

// Hands the id and the error to the base, which holds the whole state of this message.
SetBasicPrivateRoomPermissionsResponse::SetBasicPrivateRoomPermissionsResponse(
    qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SetBasicPrivateRoomPermissionsResponse, requestId, error) {}

SetBasicPrivateRoomPermissionsResponse SetBasicPrivateRoomPermissionsResponse::fromArgs(
    const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<SetBasicPrivateRoomPermissionsResponse>(
      args);
}

ArgList SetBasicPrivateRoomPermissionsResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetBasicPrivateRoomPermissionsResponse::toString() const {
  // Leaves the text to the shared helper, which works from the class name and the base's outcome.
  return client_server_protocol_impl::outcomeOnlyText(messageClassName(), *this);
}

}  // namespace client_server_protocol

/*
 * Implements the message pair that replaces the basic permissions of public rooms. The request
 * holds the new set and goes through the id-and-permissions helpers; the response holds an outcome
 * and goes through the action-response helpers. Each toArgs has its matching reader in the
 * fromArgs of the same class, and the two must change together.
 */
#include "permissions/public_room/SetBasicPublicRoomPermissionsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"
#include "impl/PermissionMessageForms.h"


namespace client_server_protocol {

// Leaves the request without an id or a chosen set; the set is merely default-constructed.
SetBasicPublicRoomPermissionsRequest::SetBasicPublicRoomPermissionsRequest()
    : Request(NetworkMessageType::SetBasicPublicRoomPermissionsRequest) {}

SetBasicPublicRoomPermissionsRequest::SetBasicPublicRoomPermissionsRequest(
    qint32 requestId, const RoomPermissions &basicPublicRoomPermissions)
    : Request(NetworkMessageType::SetBasicPublicRoomPermissionsRequest, requestId),
      m_basicPublicRoomPermissions(basicPublicRoomPermissions) {}

SetBasicPublicRoomPermissionsRequest SetBasicPublicRoomPermissionsRequest::fromArgs(
    const ArgList &args) {
  // Names the class to build and the blob type to decode, which must equal the type of the stored
  // member.
  return client_server_protocol_impl::requestIdAndPermissionsFromArgs<
      SetBasicPublicRoomPermissionsRequest, RoomPermissions>(args);
}

ArgList SetBasicPublicRoomPermissionsRequest::toArgs() const {
  return client_server_protocol_impl::requestIdAndPermissionsArgs(requestId(),
                                                                  m_basicPublicRoomPermissions);
}

QString SetBasicPublicRoomPermissionsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  // Tells a null request apart from a real one whose set happens to equal the default.
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_basicPublicRoomPermissions.toString()"),
              m_basicPublicRoomPermissions.toString());
  return builder.toString();
}

SetBasicPublicRoomPermissionsResponse::SetBasicPublicRoomPermissionsResponse()
    : Response(NetworkMessageType::SetBasicPublicRoomPermissionsResponse) {}

// Nothing is stored at this level; the base receives the type, the id and the error.
SetBasicPublicRoomPermissionsResponse::SetBasicPublicRoomPermissionsResponse(
    qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SetBasicPublicRoomPermissionsResponse, requestId, error) {}

SetBasicPublicRoomPermissionsResponse SetBasicPublicRoomPermissionsResponse::fromArgs(
    const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<SetBasicPublicRoomPermissionsResponse>(
      args);
}

ArgList SetBasicPublicRoomPermissionsResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetBasicPublicRoomPermissionsResponse::toString() const {
  // Shares its wording with the other set responses by using the common outcome helper.
  return client_server_protocol_impl::outcomeOnlyText(messageClassName(), *this);
}

}  // namespace client_server_protocol

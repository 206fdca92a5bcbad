/*
 * Sets personal permissions on the relation between one user and one room. The handler supplies
 * only the edit, as a lambda, and updateUserToRoomRelationProperties returns the error that goes
 * into the response.
 */
#include "impl/SetPersonalRoomPermissionsRequestHandler.h"

#include "MorvekServer.h"
#include "impl/UserToRoomRelationUpdate.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetPersonalRoomPermissionsRequest;
using client_server_protocol::SetPersonalRoomPermissionsResponse;

namespace network_message_processor_impl {

SetPersonalRoomPermissionsRequestHandler::SetPersonalRoomPermissionsRequestHandler(
    const SetPersonalRoomPermissionsRequest &request)
    : m_request(request) {}

Response *SetPersonalRoomPermissionsRequestHandler::handle() {
  // The lambda captures this by reference, so it must run before handle() returns.
  const RoomPermissions &permissions = m_request.personalRoomPermissions();
  const ResponseError error = updateUserToRoomRelationProperties(
      m_server->engine(), m_request.userId(), m_request.roomId(),
      [&permissions](UserToRoomRelationProperties *properties) {
        properties->setPersonalRoomPermissions(permissions);
      });
  return new SetPersonalRoomPermissionsResponse(m_request.requestId(), error);
}

}  // namespace network_message_processor_impl

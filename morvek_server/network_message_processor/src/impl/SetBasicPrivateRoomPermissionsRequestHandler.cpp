/*
 * Hands the basic private room permissions from the request to the server property engine and
 * confirms without an error.
 */
#include "impl/SetBasicPrivateRoomPermissionsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetBasicPrivateRoomPermissionsRequest;
using client_server_protocol::SetBasicPrivateRoomPermissionsResponse;

namespace network_message_processor_impl {

SetBasicPrivateRoomPermissionsRequestHandler::SetBasicPrivateRoomPermissionsRequestHandler(
    const SetBasicPrivateRoomPermissionsRequest &request)
    : m_request(request) {}

Response *SetBasicPrivateRoomPermissionsRequestHandler::handle() {
  // This is a server-wide property, so no room id is involved. The value is passed on as received,
  // without being combined with the stored one here.
  m_server->engine()->serverPropertyEngine()->setBasicPrivateRoomPermissions(
      m_request.basicPrivateRoomPermissions());
  return new SetBasicPrivateRoomPermissionsResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl

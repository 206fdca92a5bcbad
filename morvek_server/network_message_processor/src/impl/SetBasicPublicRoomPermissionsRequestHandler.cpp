/*
 * Writes the basic public-room permissions from a request into the server property engine and
 * answers with an empty error. No room or member is looked up, so the handler has no failure
 * answer of its own.
 */
#include "impl/SetBasicPublicRoomPermissionsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetBasicPublicRoomPermissionsRequest;
using client_server_protocol::SetBasicPublicRoomPermissionsResponse;

namespace network_message_processor_impl {

SetBasicPublicRoomPermissionsRequestHandler::SetBasicPublicRoomPermissionsRequestHandler(
    const SetBasicPublicRoomPermissionsRequest &request)
    : m_request(request) {}

Response *SetBasicPublicRoomPermissionsRequestHandler::handle() {
  // The value is kept as a server property, so no room id is involved.
  m_server->engine()->serverPropertyEngine()->setBasicPublicRoomPermissions(
      m_request.basicPublicRoomPermissions());
  return new SetBasicPublicRoomPermissionsResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl

/*
 * Answers with the basic public room permissions held by the server property engine, one set for
 * the whole server.
 */
#include "impl/BasicPublicRoomPermissionsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "permissions/public_room/BasicPublicRoomPermissionsResponse.h"

using client_server_protocol::BasicPublicRoomPermissionsRequest;
using client_server_protocol::BasicPublicRoomPermissionsResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

BasicPublicRoomPermissionsRequestHandler::BasicPublicRoomPermissionsRequestHandler(
    const BasicPublicRoomPermissionsRequest &request)
    : m_request(request) {}

// Only the request's id is read, to pair the reply with it; the permissions are those the engine
// returns at the time of this call.
Response *BasicPublicRoomPermissionsRequestHandler::handle() {
  return new BasicPublicRoomPermissionsResponse(
      m_request.requestId(),
      m_server->engine()->serverPropertyEngine()->basicPublicRoomPermissions());
}

}  // namespace network_message_processor_impl

/*
 * Answers with the basic private room permissions held by the server property engine, one set for
 * the whole server.
 */
#include "impl/BasicPrivateRoomPermissionsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsResponse.h"

using client_server_protocol::BasicPrivateRoomPermissionsRequest;
using client_server_protocol::BasicPrivateRoomPermissionsResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

BasicPrivateRoomPermissionsRequestHandler::BasicPrivateRoomPermissionsRequestHandler(
    const BasicPrivateRoomPermissionsRequest &request)
    : m_request(request) {}

// The request names no room that is used here: only its id is read, to pair the reply with it, and
// the permissions are fetched at this moment.
Response *BasicPrivateRoomPermissionsRequestHandler::handle() {
  return new BasicPrivateRoomPermissionsResponse(
      m_request.requestId(),
      m_server->engine()->serverPropertyEngine()->basicPrivateRoomPermissions());
}

}  // namespace network_message_processor_impl

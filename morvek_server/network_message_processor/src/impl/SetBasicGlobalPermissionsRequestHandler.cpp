/*
 * Hands the basic global permissions from the request to the server property engine and confirms
 * without an error.
 */
#include "impl/SetBasicGlobalPermissionsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetBasicGlobalPermissionsRequest;
using client_server_protocol::SetBasicGlobalPermissionsResponse;

namespace network_message_processor_impl {

SetBasicGlobalPermissionsRequestHandler::SetBasicGlobalPermissionsRequestHandler(
    const SetBasicGlobalPermissionsRequest &request)
    : m_request(request) {}

Response *SetBasicGlobalPermissionsRequestHandler::handle() {
  // The request's value is passed on whole, with no merging with the stored permissions here, so a
  // client should send the complete set and not just its changes.
  m_server->engine()->serverPropertyEngine()->setBasicGlobalPermissions(
      m_request.basicGlobalPermissions());
  return new SetBasicGlobalPermissionsResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl

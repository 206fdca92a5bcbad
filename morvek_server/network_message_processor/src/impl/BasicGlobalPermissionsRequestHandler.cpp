/*
 * Answers with the basic global permissions held by the server property engine; the request
 * contributes only its id.
 */
#include "impl/BasicGlobalPermissionsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "permissions/basic_global/BasicGlobalPermissionsResponse.h"

using client_server_protocol::BasicGlobalPermissionsRequest;
using client_server_protocol::BasicGlobalPermissionsResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

BasicGlobalPermissionsRequestHandler::BasicGlobalPermissionsRequestHandler(
    const BasicGlobalPermissionsRequest &request)
    : m_request(request) {}

// The permissions are fetched when handle() runs, not at construction, so the reply shows what the
// engine holds at that moment.
Response *BasicGlobalPermissionsRequestHandler::handle() {
  return new BasicGlobalPermissionsResponse(
      m_request.requestId(), m_server->engine()->serverPropertyEngine()->basicGlobalPermissions());
}

}  // namespace network_message_processor_impl

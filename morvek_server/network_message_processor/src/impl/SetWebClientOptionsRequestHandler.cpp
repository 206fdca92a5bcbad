/*
 * Hands the web-client options from the request to the server property engine.
 */
#include "impl/SetWebClientOptionsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"

namespace network_message_processor_impl {

SetWebClientOptionsRequestHandler::SetWebClientOptionsRequestHandler(
    const client_server_protocol::SetWebClientOptionsRequest &request)
    : m_request(request) {}

client_server_protocol::Response *SetWebClientOptionsRequestHandler::handle() {
  // The options apply to the whole server, not to one session, and are passed on without a check
  // here.
  m_server->engine()->serverPropertyEngine()->setWebClientOptions(m_request.webClientOptions());
  return new client_server_protocol::SetWebClientOptionsResponse(
      m_request.requestId(), client_server_protocol::ResponseError());
}

}  // namespace network_message_processor_impl

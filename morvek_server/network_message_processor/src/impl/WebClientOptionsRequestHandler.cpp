/*
 * Fetches the web-client options from the server property engine and returns them under the
 * request's id, with a default ResponseError for no error.
 */
#include "impl/WebClientOptionsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "server_property/web_client_options/WebClientOptionsResponse.h"

namespace network_message_processor_impl {

WebClientOptionsRequestHandler::WebClientOptionsRequestHandler(
    const client_server_protocol::WebClientOptionsRequest &request)
    : m_request(request) {}

// Reads the options at the time of the call; the handler caches nothing.
client_server_protocol::Response *WebClientOptionsRequestHandler::handle() {
  return new client_server_protocol::WebClientOptionsResponse(
      m_request.requestId(), client_server_protocol::ResponseError(),
      m_server->engine()->serverPropertyEngine()->webClientOptions());
}

}  // namespace network_message_processor_impl

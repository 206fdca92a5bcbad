/*
 * Hands the self-registration options from the request to the server property engine, then answers
 * without an error.
 */
#include "impl/SetUserSelfRegistrationOptionsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"

namespace network_message_processor_impl {

SetUserSelfRegistrationOptionsRequestHandler::SetUserSelfRegistrationOptionsRequestHandler(
    const client_server_protocol::SetUserSelfRegistrationOptionsRequest &request)
    : m_request(request) {}

client_server_protocol::Response *SetUserSelfRegistrationOptionsRequestHandler::handle() {
  // A server-wide property, unlike the per-session settings. The setter's outcome is not looked
  // at, so the answer does not depend on it.
  m_server->engine()->serverPropertyEngine()->setUserSelfRegistrationOptions(
      m_request.userSelfRegistrationOptions());
  return new client_server_protocol::SetUserSelfRegistrationOptionsResponse(
      m_request.requestId(), client_server_protocol::ResponseError());
}

}  // namespace network_message_processor_impl

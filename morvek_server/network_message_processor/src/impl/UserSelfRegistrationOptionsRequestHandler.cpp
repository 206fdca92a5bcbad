/*
 * Reads the self-registration options from the server property engine when the request is handled
 * and returns them whole.
 */
#include "impl/UserSelfRegistrationOptionsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsResponse.h"

namespace network_message_processor_impl {

UserSelfRegistrationOptionsRequestHandler::UserSelfRegistrationOptionsRequestHandler(
    const client_server_protocol::UserSelfRegistrationOptionsRequest &request)
    : m_request(request) {}

// The options are read anew for each request, so a change to them shows in the next answer. The
// default ResponseError stands for no error.
client_server_protocol::Response *UserSelfRegistrationOptionsRequestHandler::handle() {
  return new client_server_protocol::UserSelfRegistrationOptionsResponse(
      m_request.requestId(), client_server_protocol::ResponseError(),
      m_server->engine()->serverPropertyEngine()->userSelfRegistrationOptions());
}

}  // namespace network_message_processor_impl

/*
 * Tells a client what self-registration demands, reduced to two flags instead of the whole options
 * object.
 */
#include "impl/UserSelfRegistrationRequirementsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "user_registration/UserSelfRegistrationRequirementsResponse.h"

namespace network_message_processor_impl {

UserSelfRegistrationRequirementsRequestHandler::UserSelfRegistrationRequirementsRequestHandler(
    const client_server_protocol::UserSelfRegistrationRequirementsRequest &request)
    : m_request(request) {}

client_server_protocol::Response *UserSelfRegistrationRequirementsRequestHandler::handle() {
  // Both flags come from one read of the options, so they belong to the same state. They are
  // adjacent arguments and must keep this order.
  const UserSelfRegistrationOptions options =
      m_server->engine()->serverPropertyEngine()->userSelfRegistrationOptions();
  return new client_server_protocol::UserSelfRegistrationRequirementsResponse(
      m_request.requestId(), options.isUserSelfRegistrationEnabled(),
      options.isEmailVerificationRequired());
}

}  // namespace network_message_processor_impl

/*
 * Tells a client whether it could take a user name, by checking its form and then looking for a
 * user who has it.
 */
#include "impl/IsUserNameAvailableRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "User.h"
#include "UserEngine.h"
#include "UserNameInputValidator.h"
#include "user_registration/IsUserNameAvailableResponse.h"

namespace network_message_processor_impl {

IsUserNameAvailableRequestHandler::IsUserNameAvailableRequestHandler(
    const client_server_protocol::IsUserNameAvailableRequest &request)
    : m_request(request) {}

client_server_protocol::Response *IsUserNameAvailableRequestHandler::handle() {
  // The order matters for cost only: a malformed name is answered without a lookup. A null user
  // from the engine means that nobody has the name.
  const bool isAvailable =
      UserNameInputValidator().validate(m_request.userName()).isValid() &&
      m_server->engine()->userEngine()->userByUserName(m_request.userName()).isNull();
  return new client_server_protocol::IsUserNameAvailableResponse(m_request.requestId(),
                                                                 isAvailable);
}

}  // namespace network_message_processor_impl

/*
 * Keeps the VoIP device token from the request on the requesting session.
 */
#include "impl/SetVoIPDeviceTokenRequestHandler.h"

#include "UserSession.h"
#include "voip/SetVoIPDeviceTokenResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

SetVoIPDeviceTokenRequestHandler::SetVoIPDeviceTokenRequestHandler(
    const SetVoIPDeviceTokenRequest &request)
    : m_request(request) {}

Response *SetVoIPDeviceTokenRequestHandler::handle() {
  // With no session the token is dropped, and the client still gets an answer without an error.
  if (UserSession *session = userSession()) {
    session->setVoIpDeviceToken(m_request.voIPDeviceToken());
  }
  return new SetVoIPDeviceTokenResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl

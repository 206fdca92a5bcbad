#include "impl/SetClientDeviceTokenRequestHandler.h"

#include "MorvekServer.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetClientDeviceTokenRequest;
using client_server_protocol::SetClientDeviceTokenResponse;

namespace network_message_processor_impl {

SetClientDeviceTokenRequestHandler::SetClientDeviceTokenRequestHandler(
    const SetClientDeviceTokenRequest &request)
    : m_request(request) {}

Response *SetClientDeviceTokenRequestHandler::handle() {
  UserSession *session = userSession();
  if (session == nullptr) {
    return new SetClientDeviceTokenResponse(m_request.requestId(), ResponseError());
  }
  const QString &token = m_request.clientDeviceToken();
  session->setClientDeviceToken(token);
  // The device has moved to this session. Sessions without a token (desktop, web) are not
  // the same device, so an empty token ends none of them.
  if (!token.isEmpty()) {
    const UserSessionPool *pool = m_server->userSessionPool();
    for (UserSession *other : pool->userSessionsByUserId(session->userId())) {
      if (other != session && other->clientDeviceToken() == token) {
        other->deleteLater();
      }
    }
  }
  return new SetClientDeviceTokenResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl

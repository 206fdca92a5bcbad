/*
 * Puts the push notification options from the request on the requesting session. They are set on
 * the session alone, with no call to the engine here.
 */
#include "impl/SetUserPushNotificationOptionsRequestHandler.h"

#include <QDebug>

#include "UserSession.h"

using client_server_protocol::Response;
using client_server_protocol::SetUserPushNotificationOptionsRequest;
using client_server_protocol::SetUserPushNotificationOptionsResponse;

namespace network_message_processor_impl {

SetUserPushNotificationOptionsRequestHandler::SetUserPushNotificationOptionsRequestHandler(
    const SetUserPushNotificationOptionsRequest &request)
    : m_request(request) {}

Response *SetUserPushNotificationOptionsRequestHandler::handle() {
  if (UserSession *session = userSession()) {
    session->setUserPushNotificationOptions(m_request.userPushNotificationOptions());
  } else {
    // A missing session is logged on the server only; the client gets the same answer as on
    // success.
    qCritical() << "UserSession not found";
  }
  return new SetUserPushNotificationOptionsResponse(m_request.requestId(),
                                                    client_server_protocol::ResponseError());
}

}  // namespace network_message_processor_impl

/*
 * Puts the push encryption key from a request on the requesting session. The key goes to that one
 * session, not to the user's other sessions.
 */
#include "impl/SetPushNotificationEncryptionKeyRequestHandler.h"

#include <QDebug>

#include "UserSession.h"

using client_server_protocol::Response;
using client_server_protocol::SetPushNotificationEncryptionKeyRequest;
using client_server_protocol::SetPushNotificationEncryptionKeyResponse;

namespace network_message_processor_impl {

SetPushNotificationEncryptionKeyRequestHandler::SetPushNotificationEncryptionKeyRequestHandler(
    const SetPushNotificationEncryptionKeyRequest &request)
    : m_request(request) {}

Response *SetPushNotificationEncryptionKeyRequestHandler::handle() {
  if (UserSession *session = userSession()) {
    session->setPushNotificationEncryptionKey(m_request.encryptionKey());
  } else {
    // The missing session is only logged; the client still gets a response with an empty error.
    qCritical() << "UserSession not found";
  }
  return new SetPushNotificationEncryptionKeyResponse(m_request.requestId(),
                                                      client_server_protocol::ResponseError());
}

}  // namespace network_message_processor_impl

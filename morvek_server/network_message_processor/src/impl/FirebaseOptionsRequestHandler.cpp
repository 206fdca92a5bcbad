/*
 * Reads the push notification options from the server properties for each request and answers with
 * their Firebase part alone; the rest is not sent.
 */
#include "impl/FirebaseOptionsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "push_notifications/FirebaseOptionsResponse.h"

using client_server_protocol::FirebaseOptionsRequest;
using client_server_protocol::FirebaseOptionsResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

FirebaseOptionsRequestHandler::FirebaseOptionsRequestHandler(const FirebaseOptionsRequest &request)
    : m_request(request) {}

Response *FirebaseOptionsRequestHandler::handle() {
  const ServerPushNotificationOptions options =
      m_server->engine()->serverPropertyEngine()->serverPushNotificationOptions();
  // No error is passed here, so a server without its own Firebase options answers with empty ones
  // and not with a refusal.
  return new FirebaseOptionsResponse(m_request.requestId(), options.firebaseOptions());
}

}  // namespace network_message_processor_impl

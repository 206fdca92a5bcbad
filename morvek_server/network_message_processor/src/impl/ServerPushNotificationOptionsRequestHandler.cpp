/*
 * Answers with the stored push notification options after the custom Android private key has been
 * blanked.
 */
#include "impl/ServerPushNotificationOptionsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "impl/ServerOptionSecrets.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsResponse.h"

namespace network_message_processor_impl {

ServerPushNotificationOptionsRequestHandler::ServerPushNotificationOptionsRequestHandler(
    const client_server_protocol::ServerPushNotificationOptionsRequest &request)
    : m_request(request) {}

client_server_protocol::Response *ServerPushNotificationOptionsRequestHandler::handle() {
  // The empty QString() replaces the key in a copy, so the stored options keep theirs. Null
  // options, and options without custom Android ones, pass through unchanged, since there is no
  // key to blank.
  return new client_server_protocol::ServerPushNotificationOptionsResponse(
      m_request.requestId(), client_server_protocol::ResponseError(),
      pushOptionsWithAndroidPrivateKey(
          m_server->engine()->serverPropertyEngine()->serverPushNotificationOptions(), QString()));
}

}  // namespace network_message_processor_impl

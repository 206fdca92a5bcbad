/*
 * Stores the server push notification options from a request, first filling in the custom Android
 * private key from the stored options if the request leaves it empty.
 */
#include "impl/SetServerPushNotificationOptionsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "impl/ServerOptionSecrets.h"

namespace network_message_processor_impl {

SetServerPushNotificationOptionsRequestHandler::SetServerPushNotificationOptionsRequestHandler(
    const client_server_protocol::SetServerPushNotificationOptionsRequest &request)
    : m_request(request) {}

client_server_protocol::Response *SetServerPushNotificationOptionsRequestHandler::handle() {
  ServerPropertyEngine *properties = m_server->engine()->serverPropertyEngine();
  // A copy, because the request is const and the key may have to be filled in.
  ServerPushNotificationOptions options = m_request.serverPushNotificationOptions();
  if (options.customPushOptionsForAndroid().privateKey().isEmpty()) {
    // The old key must be fetched before the setter below replaces the stored options that hold
    // it.
    options = pushOptionsWithAndroidPrivateKey(
        options,
        properties->serverPushNotificationOptions().customPushOptionsForAndroid().privateKey());
  }
  properties->setServerPushNotificationOptions(options);
  return new client_server_protocol::SetServerPushNotificationOptionsResponse(
      m_request.requestId(), client_server_protocol::ResponseError());
}

}  // namespace network_message_processor_impl

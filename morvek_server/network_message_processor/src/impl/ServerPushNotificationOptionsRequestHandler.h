#pragma once

#include "RequestHandler.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsRequest.h"

namespace network_message_processor_impl {

// Answers with the stored push options without the custom Android private key.
class ServerPushNotificationOptionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit ServerPushNotificationOptionsRequestHandler(
      const client_server_protocol::ServerPushNotificationOptionsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::ServerPushNotificationOptionsRequest m_request;
};

}  // namespace network_message_processor_impl

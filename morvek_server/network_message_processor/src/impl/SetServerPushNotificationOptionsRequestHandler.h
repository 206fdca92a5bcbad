#pragma once

#include "RequestHandler.h"
#include "server_property/server_push_notification_options/SetServerPushNotificationOptionsRequest.h"

namespace network_message_processor_impl {

// Stores the push options; an empty custom Android private key keeps the stored one.
class SetServerPushNotificationOptionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetServerPushNotificationOptionsRequestHandler(
      const client_server_protocol::SetServerPushNotificationOptionsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetServerPushNotificationOptionsRequest m_request;
};

}  // namespace network_message_processor_impl

#pragma once

#include "RequestHandler.h"
#include "server_property/server_push_notification_options/TestPushNotificationRequest.h"

namespace network_message_processor_impl {

// Hands the requester's sessions, or every live session, to the push sender's test push;
// delivery is the sender's business and is not reported.
class TestPushNotificationRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit TestPushNotificationRequestHandler(
      const client_server_protocol::TestPushNotificationRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::TestPushNotificationRequest m_request;
};

}  // namespace network_message_processor_impl

/*
 * Declares the handler that passes push notification options from a request to the session that
 * sent it.
 */
#pragma once

#include "RequestHandler.h"
#include "push_notifications/SetUserPushNotificationOptionsRequest.h"

namespace network_message_processor_impl {

// Sets the push notification options of the requesting session.
class SetUserPushNotificationOptionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetUserPushNotificationOptionsRequestHandler(
      const client_server_protocol::SetUserPushNotificationOptionsRequest &request);

  // Returns a response in either case, with no error even when the session is gone.
  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetUserPushNotificationOptionsRequest m_request;
};

}  // namespace network_message_processor_impl

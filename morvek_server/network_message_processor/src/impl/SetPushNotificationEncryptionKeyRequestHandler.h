#pragma once

#include "RequestHandler.h"
#include "push_notifications/SetPushNotificationEncryptionKeyRequest.h"

namespace network_message_processor_impl {

// Sets the key the requesting session's push payloads are encrypted with.
class SetPushNotificationEncryptionKeyRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetPushNotificationEncryptionKeyRequestHandler(
      const client_server_protocol::SetPushNotificationEncryptionKeyRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetPushNotificationEncryptionKeyRequest m_request;
};

}  // namespace network_message_processor_impl

#pragma once

#include "RequestHandler.h"
#include "push_notifications/SetClientDeviceTokenRequest.h"

namespace network_message_processor_impl {

// Sets the push device token of the requesting session and ends the user's other sessions
// that held the same non-empty token: one device token belongs to one session.
class SetClientDeviceTokenRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetClientDeviceTokenRequestHandler(
      const client_server_protocol::SetClientDeviceTokenRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetClientDeviceTokenRequest m_request;
};

}  // namespace network_message_processor_impl

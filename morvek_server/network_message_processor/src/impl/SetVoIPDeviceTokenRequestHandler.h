#pragma once

#include "RequestHandler.h"
#include "voip/SetVoIPDeviceTokenRequest.h"

namespace network_message_processor_impl {

// Stores the session's VoIP push token; an empty token clears it.
class SetVoIPDeviceTokenRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetVoIPDeviceTokenRequestHandler(const client_server_protocol::SetVoIPDeviceTokenRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetVoIPDeviceTokenRequest m_request;
};

}  // namespace network_message_processor_impl

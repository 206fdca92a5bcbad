#pragma once

#include "RequestHandler.h"
#include "screen_sharing_and_remote_control/SetRemoteControlEnabledRequest.h"

namespace network_message_processor_impl {

// Hands the session's remote-control grant for a room to its keeper.
class SetRemoteControlEnabledRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetRemoteControlEnabledRequestHandler(const client_server_protocol::SetRemoteControlEnabledRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetRemoteControlEnabledRequest m_request;
};

}  // namespace network_message_processor_impl

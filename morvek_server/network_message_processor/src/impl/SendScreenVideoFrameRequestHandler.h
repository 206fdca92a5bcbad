#pragma once

#include "RequestHandler.h"
#include "screen_sharing_and_remote_control/SendScreenVideoFrameRequest.h"

namespace network_message_processor_impl {

// Relays a screen-sharing frame to every member session of the room.
class SendScreenVideoFrameRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SendScreenVideoFrameRequestHandler(const client_server_protocol::SendScreenVideoFrameRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SendScreenVideoFrameRequest m_request;
};

}  // namespace network_message_processor_impl

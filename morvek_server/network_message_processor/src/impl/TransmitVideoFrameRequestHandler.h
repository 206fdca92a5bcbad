#pragma once

#include "RequestHandler.h"
#include "video/TransmitVideoFrameRequest.h"

namespace network_message_processor_impl {

// Relays a plain camera frame, unchanged, to the sessions watching a room the sender streams to.
class TransmitVideoFrameRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit TransmitVideoFrameRequestHandler(const client_server_protocol::TransmitVideoFrameRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::TransmitVideoFrameRequest m_request;
};

}  // namespace network_message_processor_impl

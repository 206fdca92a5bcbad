#pragma once

#include "RequestHandler.h"
#include "video/TransmitSvcVideoFrameRequest.h"

namespace network_message_processor_impl {

// Relays a scalable camera frame to the sessions watching a room the sender streams to, each
// with the layers its quality manager allows; answers with the server's time.
class TransmitSvcVideoFrameRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit TransmitSvcVideoFrameRequestHandler(const client_server_protocol::TransmitSvcVideoFrameRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::TransmitSvcVideoFrameRequest m_request;
};

}  // namespace network_message_processor_impl

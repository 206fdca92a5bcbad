#pragma once

#include "RequestHandler.h"
#include "diagnostics/ping/PingTimesRequest.h"

namespace network_message_processor_impl {

// The newest ping times of every session of the users sharing a room with the requester,
// connected or not.
class PingTimesRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit PingTimesRequestHandler(const client_server_protocol::PingTimesRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::PingTimesRequest m_request;
};

}  // namespace network_message_processor_impl

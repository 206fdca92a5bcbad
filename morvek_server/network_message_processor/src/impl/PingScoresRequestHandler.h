#pragma once

#include "RequestHandler.h"
#include "diagnostics/ping/PingScoresRequest.h"

namespace network_message_processor_impl {

// One score per connected session of the users sharing a room with the requester,
// the requester included.
class PingScoresRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit PingScoresRequestHandler(const client_server_protocol::PingScoresRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::PingScoresRequest m_request;
};

}  // namespace network_message_processor_impl

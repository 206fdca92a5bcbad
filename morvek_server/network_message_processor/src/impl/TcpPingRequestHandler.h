#pragma once

#include "RequestHandler.h"
#include "diagnostics/ping/TcpPingRequest.h"

namespace network_message_processor_impl {

// Echoes the client's stamp with the server's clock; on a connection with a session it also
// records the round trip the client measured for its previous ping.
class TcpPingRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit TcpPingRequestHandler(const client_server_protocol::TcpPingRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::TcpPingRequest m_request;
};

}  // namespace network_message_processor_impl

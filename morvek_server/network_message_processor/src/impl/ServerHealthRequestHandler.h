#pragma once

#include "RequestHandler.h"
#include "diagnostics/server_health/ServerHealthRequest.h"

namespace network_message_processor_impl {

// The server's health snapshot, version, protocol range, uptime and counts.
class ServerHealthRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit ServerHealthRequestHandler(const client_server_protocol::ServerHealthRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::ServerHealthRequest m_request;
};

}  // namespace network_message_processor_impl

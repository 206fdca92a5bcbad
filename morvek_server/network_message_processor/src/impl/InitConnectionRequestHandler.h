#pragma once

#include "RequestHandler.h"
#include "handshake_login_logout/InitConnectionRequest.h"

namespace network_message_processor_impl {

// Attaches a further connection to a live session without a new login; the status says only
// whether the session exists.
class InitConnectionRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit InitConnectionRequestHandler(
      const client_server_protocol::InitConnectionRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::InitConnectionRequest m_request;
};

}  // namespace network_message_processor_impl

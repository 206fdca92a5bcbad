#pragma once

#include "RequestHandler.h"
#include "handshake_login_logout/RenewWebApiAccessTokenRequest.h"

namespace network_message_processor_impl {

// Gives the target user a new web API token, replacing the old one. Only the token's digest
// is stored; the token itself goes to the requester alone.
class RenewWebApiAccessTokenRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit RenewWebApiAccessTokenRequestHandler(
      const client_server_protocol::RenewWebApiAccessTokenRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::RenewWebApiAccessTokenRequest m_request;
};

}  // namespace network_message_processor_impl

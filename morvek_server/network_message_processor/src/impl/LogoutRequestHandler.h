#pragma once

#include "RequestHandler.h"
#include "handshake_login_logout/LogoutRequest.h"

namespace network_message_processor_impl {

// Ends the requester's session on the next turn of the event loop, after the response has been
// queued; the session's end closes its connections, this one included.
class LogoutRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit LogoutRequestHandler(const client_server_protocol::LogoutRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::LogoutRequest m_request;
};

}  // namespace network_message_processor_impl

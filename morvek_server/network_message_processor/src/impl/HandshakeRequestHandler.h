#pragma once

#include "RequestHandler.h"
#include "handshake_login_logout/HandshakeRequest.h"

namespace network_message_processor_impl {

// The only protocol version the server speaks; it is both ends of the range it accepts.
constexpr qint16 kServerProtocolVersion = 21;

// The client's first message: records the client's protocol version on its connection and
// answers with the accepted range, the server id and every message type the server knows. A
// version out of range is answered with an error but keeps the connection.
class HandshakeRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit HandshakeRequestHandler(const client_server_protocol::HandshakeRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::HandshakeRequest m_request;
};

}  // namespace network_message_processor_impl

#pragma once

#include "RequestHandler.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LoginResponse.h"

namespace network_message_processor_impl {

// Logs a client in on the next turn of the event loop, locally or through the directory
// server, then binds the connection to the session and hands it the session's UDP key.
// Messages of the connection that were queued behind the login still meet the login gate. A
// native login whose connection closes before the answer ends at once, unanswered.
class LoginRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit LoginRequestHandler(const client_server_protocol::LoginRequest &request);

  void startAndDeleteLater() override;

 private:
  void startRoutine();
  void onDone(const client_server_protocol::LoginResponse &loginResponse,
              UserSession *userSessionOrNullptr);

  const client_server_protocol::LoginRequest m_request;
  QMetaObject::Connection m_connectionWatch;
};

}  // namespace network_message_processor_impl

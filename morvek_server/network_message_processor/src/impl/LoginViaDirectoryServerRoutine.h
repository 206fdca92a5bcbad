#pragma once

#include <QObject>

#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LoginResponse.h"

class MorvekServer;
class UserSession;

namespace network_message_processor_impl {

// A login checked against the configured directory server. There is no directory client in
// this server yet, so every such login finishes as if the directory could not be reached.
class LoginViaDirectoryServerRoutine : public QObject {
  Q_OBJECT

 public:
  LoginViaDirectoryServerRoutine(const client_server_protocol::LoginRequest &request,
                                 MorvekServer *server);

  // Emits done before it returns and schedules the routine's deletion.
  void start();

 signals:
  void done(const client_server_protocol::LoginResponse &loginResponse,
            UserSession *userSessionOrNullptr);

 private:
  const client_server_protocol::LoginRequest m_request;
  MorvekServer *m_server;
};

}  // namespace network_message_processor_impl

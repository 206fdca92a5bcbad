#pragma once

#include <QHostAddress>
#include <QObject>

#include "handshake_login_logout/LoginRequest.h"
#include "User.h"
#include "handshake_login_logout/LoginResponse.h"

class MorvekServer;
class UserSession;

namespace network_message_processor_impl {

// Checks a login against the local user table and creates the session, or reuses the one a
// phone or tablet already has on the same device. The deliberately slow password check runs off
// the main thread, through the server's login throttle (an unknown name is checked against a
// dummy hash, so that it takes as long); done is emitted once, on the main thread, when it is
// over (at once for an inactive account), and the routine then deletes itself.
class LoginViaLocalDatabaseRoutine : public QObject {
  Q_OBJECT

 public:
  // The peer address is the requester's, for the login throttle.
  LoginViaLocalDatabaseRoutine(const client_server_protocol::LoginRequest &request,
                               MorvekServer *server, const QHostAddress &peerAddress);

  void startAndDeleteLater();

 signals:
  // The session is null unless the status is Success.
  void done(const client_server_protocol::LoginResponse &loginResponse,
            UserSession *userSessionOrNullptr);

 private:
  void onPasswordVerified(const User &verifiedUser, bool isMatch);
  // Answers a missing or inactive account; true when the login may go on.
  bool isActiveAccount(const User &user);
  UserSession *findOrCreateUserSession(qint64 userId);
  void finishWithError(LoginResponseStatus status);

  const client_server_protocol::LoginRequest m_request;
  MorvekServer *m_server;
  const QHostAddress m_peerAddress;
};

}  // namespace network_message_processor_impl

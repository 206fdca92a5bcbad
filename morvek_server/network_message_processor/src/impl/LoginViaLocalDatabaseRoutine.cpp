/*
 * Settles a login from the user table. The account is looked up by name and its status tested,
 * then the password goes to the login throttle, whose verdict comes back through a callback to
 * onPasswordVerified. That method tests everything again on a freshly read account, and only then
 * is a session found or created and announced with done. A login ends either in finishWithError or
 * in the success branch; both schedule the routine's deletion and emit done.
 */
#include "impl/LoginViaLocalDatabaseRoutine.h"

#include <QDebug>

#include "Engine.h"
#include "MorvekServer.h"
#include "LoginThrottle.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;

namespace network_message_processor_impl {

LoginViaLocalDatabaseRoutine::LoginViaLocalDatabaseRoutine(const LoginRequest &request,
                                                           MorvekServer *server,
                                                           const QHostAddress &peerAddress)
    : QObject(nullptr), m_request(request), m_server(server), m_peerAddress(peerAddress) {}

void LoginViaLocalDatabaseRoutine::startAndDeleteLater() {
  const User user = m_server->engine()->userEngine()->userByUserName(m_request.userName());
  // Before the password, so that a suspended account is told as such.
  if (!user.isNull() && !isActiveAccount(user)) {
    return;
  }
  // The lambda keeps the user as read here, so that onPasswordVerified can compare the hash that
  // was checked with the one stored by then. A null user is passed on too and is answered only
  // after the check.
  m_server->loginThrottle()->checkPassword(
      m_peerAddress, m_request.userName(), user, m_request.password(), this,
      [this, user](bool isMatch) { onPasswordVerified(user, isMatch); });
}

void LoginViaLocalDatabaseRoutine::onPasswordVerified(const User &verifiedUser, bool isMatch) {
  if (verifiedUser.isNull()) {
    finishWithError(LoginResponseStatus::NoSuchUserError);
    return;
  }
  if (!isMatch) {
    finishWithError(LoginResponseStatus::InvalidPasswordError);
    return;
  }
  // The account may have changed while the hash was checked; the checks are made again on what
  // holds now, and a changed hash voids the match.
  const User user = m_server->engine()->userEngine()->userByUserId(verifiedUser.userId());
  if (!isActiveAccount(user)) {
    return;
  }
  // Example: a new password is set while the old one is being checked. The old one matches the old
  // hash, yet the login is refused because the stored hash is now another.
  if (user.passwordHash() != verifiedUser.passwordHash()) {
    finishWithError(LoginResponseStatus::InvalidPasswordError);
    return;
  }
  // Only schedules the deletion, so m_request and m_server may still be used below.
  deleteLater();
  UserSession *session = findOrCreateUserSession(user.userId());
  emit done(LoginResponse(m_request.requestId(), LoginResponseStatus::Success,
                          session->userSessionId(), user.userId(),
                          m_server->args().m_isCloudMode),
            session);
}

bool LoginViaLocalDatabaseRoutine::isActiveAccount(const User &user) {
  if (user.isNull()) {
    finishWithError(LoginResponseStatus::NoSuchUserError);
    return false;
  }
  if (user.status() != UserStatus::Active) {
    finishWithError(LoginResponseStatus::AccountIsNotActiveError);
    return false;
  }
  return true;
}

// Looks for an existing session only for mobile clients; other client types get a new session at
// each login.
UserSession *LoginViaLocalDatabaseRoutine::findOrCreateUserSession(qint64 userId) {
  const ClientType clientType = m_request.clientType();
  if (clientType.isMobile()) {
    // A phone logging in again from the same device keeps its session and its pushes.
    const QList<UserSession *> sessions = m_server->userSessionPool()->userSessionsByUserId(userId);
    for (UserSession *session : sessions) {
      if (session->clientType() == clientType &&
          session->clientDeviceToken() == m_request.clientDeviceToken()) {
        qDebug() << "UserSession found for" << clientType.name() << "mobile device";
        return session;
      }
    }
  }
  return m_server->userSessionPool()->createUserSession(
      userId, UserSession::newUserSessionId(), clientType, m_request.clientDeviceToken(),
      QString(), QByteArray(), m_request.isClientSignedByProductionCertificate());
}

void LoginViaLocalDatabaseRoutine::finishWithError(LoginResponseStatus status) {
  deleteLater();
  // A failed login carries an empty session id and -1 as the user id.
  emit done(LoginResponse(m_request.requestId(), status, QByteArray(), -1,
                          m_server->args().m_isCloudMode),
            nullptr);
}

}  // namespace network_message_processor_impl

#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include "LdapAttribute.h"

#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LoginResponse.h"

class DirectoryServerSession;
class EngineEvent;
class MorvekServer;
class UserSession;

namespace network_message_processor_impl {

// A login checked against the configured directory server: a bind as the administrator, a
// search for the user's entry, a bind as that entry with the request's password; then the local
// user is created or updated from the entry (with the password the directory accepted) and a
// local login finishes the job. Has no timer of its own: it waits for its directory sessions
// and its search. A change of the directory settings meanwhile ends it as unavailable; a search
// that did not end whole (failed, ended with a result other than success, or dropped an
// entry) ends it as a failed search.
class LoginViaDirectoryServerRoutine : public QObject {
  Q_OBJECT

 public:
  static constexpr int kSearchTimeLimitSeconds = 8;

  // The peer address goes to the local check that follows a directory's yes.
  LoginViaDirectoryServerRoutine(const client_server_protocol::LoginRequest &request,
                                 MorvekServer *server, const QHostAddress &peerAddress);

  // Starts with the administrator's bind; done is emitted once, later, and the routine then
  // schedules its own deletion.
  void start();

 signals:
  void done(const client_server_protocol::LoginResponse &loginResponse,
            UserSession *userSessionOrNullptr);

 private slots:
  void onDirectoryServerAdminSessionStateChanged();
  void onDirectoryServerUserSessionStateChanged();
  void onDirectoryServerUserSearchResultsStateChanged();
  void onEngineEvent(const EngineEvent &event);

 private:
  QString searchQuery() const;
  void finishWithStatus(LoginResponseStatus status);
  void syncAndLogInLocally(const QString &passwordHash, const QList<LdapAttribute> &ldapAttributes);

  const client_server_protocol::LoginRequest m_request;
  MorvekServer *m_server;
  const QHostAddress m_peerAddress;
  DirectoryServerSession *m_adminSession = nullptr;
  DirectoryServerSession *m_userSession = nullptr;
  bool m_isFinished = false;
  bool m_isHashing = false;
};

}  // namespace network_message_processor_impl

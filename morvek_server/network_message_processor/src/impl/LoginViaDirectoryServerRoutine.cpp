/*
 * Logs a user in with a password that the directory server checks. An admin session searches for
 * the entry that matches the user name, and a second session then binds as that entry with the
 * typed password. If the bind succeeds, the local account is synchronised with the entry and the
 * local login routine produces the final answer. Each step starts from a state change of the one
 * before, and m_isFinished, shared by all of them, keeps a late signal from answering twice.
 */
#include "impl/LoginViaDirectoryServerRoutine.h"

#include <QDebug>

#include "DirectoryServerOptions.h"
#include "DirectoryServerSession.h"
#include "DirectoryServerUserSynchronizerUtil.h"
#include "Engine.h"
#include "EngineEvent.h"
#include "LdapClient.h"
#include "LdapSearchEqualityMatchFilter.h"
#include "LdapSearchResults.h"
#include "MorvekServer.h"
#include "PasswordVerifier.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "ServerPropertyEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "impl/LoginViaLocalDatabaseRoutine.h"

using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;

namespace network_message_processor_impl {

LoginViaDirectoryServerRoutine::LoginViaDirectoryServerRoutine(const LoginRequest &request,
                                                               MorvekServer *server,
                                                               const QHostAddress &peerAddress)
    : QObject(nullptr), m_request(request), m_server(server), m_peerAddress(peerAddress) {
  connect(m_server->engine(), &Engine::engineEvent, this,
          &LoginViaDirectoryServerRoutine::onEngineEvent);
}

void LoginViaDirectoryServerRoutine::start() {
  const DirectoryServerOptions options =
      m_server->engine()->serverPropertyEngine()->directoryServerOptions();
  // A child of this routine, so it goes when the routine is deleted, as does the user session made
  // later.
  m_adminSession = new DirectoryServerSession(m_server->engine(), options.adminDn(),
                                              options.adminPassword(), this);
  m_adminSession->ldapClient()->setOperationTimeoutMillis(
      m_server->args().m_directoryServerOperationTimeoutInMillis);
  connect(m_adminSession->ldapClient(), &LdapClient::stateChanged, this,
          &LoginViaDirectoryServerRoutine::onDirectoryServerAdminSessionStateChanged);
}

// The admin session was made from the options read in start(), while later steps read them anew. A
// change in between ends the login instead of mixing old and new settings. Once the routine is
// finished this has no effect.
void LoginViaDirectoryServerRoutine::onEngineEvent(const EngineEvent &event) {
  if (event.type() == EngineEventType::ServerPropertyChangedEngineEvent &&
      static_cast<const ServerPropertyChangedEngineEvent &>(event).serverProperty().type() ==
          ServerPropertyType::DirectoryServerOptions) {
    finishWithStatus(LoginResponseStatus::DirectoryServerUnavailableError);
  }
}

void LoginViaDirectoryServerRoutine::onDirectoryServerAdminSessionStateChanged() {
  LdapClient *client = m_adminSession->ldapClient();
  switch (client->state()) {
    case LdapClient::Disconnected:
    case LdapClient::Error:
      finishWithStatus(LoginResponseStatus::DirectoryServerUnavailableError);
      break;
    // Here the server refused the configured admin account, not the user's password, hence a
    // different status than for the same state of the user session.
    case LdapClient::BindFailed:
      finishWithStatus(LoginResponseStatus::DirectoryServerMisconfigurationError);
      break;
    case LdapClient::Bound: {
      // finishWithStatus() checks this flag itself, but this branch would start a search for a
      // login that is already answered.
      if (m_isFinished) {
        return;
      }
      Engine *engine = m_server->engine();
      LdapSearchResults *results =
          client->search(DirectoryServerUserSynchronizerUtil::userSearchParams(
              engine,
              LdapSearchFilterPointer(new LdapSearchEqualityMatchFilter(
                  engine->serverPropertyEngine()->directoryServerOptions().attrNameForUserAuth(),
                  m_request.userName().toUtf8())),
              kSearchTimeLimitSeconds));
      if (results != nullptr) {
        connect(results, &LdapSearchResults::stateChanged, this,
                &LoginViaDirectoryServerRoutine::onDirectoryServerUserSearchResultsStateChanged);
      }
      break;
    }
    default:
      break;
  }
}

// Text for the log lines only; the search itself uses the filter object built from the same
// attribute and name.
QString LoginViaDirectoryServerRoutine::searchQuery() const {
  return m_server->engine()->serverPropertyEngine()->directoryServerOptions().attrNameForUserAuth() +
         QLatin1Char('=') + m_request.userName();
}

void LoginViaDirectoryServerRoutine::onDirectoryServerUserSearchResultsStateChanged() {
  const auto *results = qobject_cast<LdapSearchResults *>(sender());
  // A set m_userSession means the result was already used; a further state change must not start a
  // second bind.
  if (results == nullptr || m_isFinished || m_userSession != nullptr) {
    return;
  }
  // A search the server ended early, or one that lost an entry, may have missed the user's
  // entry or a second one of the same name: neither "no such user" nor a login can follow.
  const QString incompleteReason = results->incompleteReason();
  if (results->state() != LdapSearchResults::Done || !incompleteReason.isEmpty()) {
    qWarning() << "Directory Server search failure, search query: " << searchQuery()
               << ", reason: " << incompleteReason;
    finishWithStatus(LoginResponseStatus::DirectoryServerUserSearchError);
    return;
  }
  // Exactly one entry may go on: none means there is no such user, and with two or more it is
  // unclear whose password is to be checked.
  if (results->entries().isEmpty()) {
    qDebug() << "Directory Server search empty, search query: " << searchQuery();
    finishWithStatus(LoginResponseStatus::NoSuchUserError);
    return;
  }
  if (results->entries().size() > 1) {
    qDebug() << "Directory Server search found duplicates, search query: " << searchQuery();
    finishWithStatus(LoginResponseStatus::DirectoryServerDuplicateUsersError);
    return;
  }
  // An empty password would be an unauthenticated bind, which directories accept.
  if (m_request.password().isEmpty()) {
    finishWithStatus(LoginResponseStatus::DirectoryServerInvalidCredentialsError);
    return;
  }
  const LdapEntry entry = results->entries().first();
  // This bind is the password check: it uses the DN just found and the password the client sent.
  m_userSession =
      new DirectoryServerSession(m_server->engine(), entry.dn(), m_request.password(), this);
  // Kept with the session because the synchronisation after the bind needs the attributes the
  // search returned.
  m_userSession->setLdapAttributes(entry.attributes());
  m_userSession->ldapClient()->setOperationTimeoutMillis(
      m_server->args().m_directoryServerOperationTimeoutInMillis);
  connect(m_userSession->ldapClient(), &LdapClient::stateChanged, this,
          &LoginViaDirectoryServerRoutine::onDirectoryServerUserSessionStateChanged);
}

void LoginViaDirectoryServerRoutine::onDirectoryServerUserSessionStateChanged() {
  if (m_isFinished) {
    return;
  }
  switch (m_userSession->ldapClient()->state()) {
    case LdapClient::Disconnected:
    case LdapClient::Error:
      finishWithStatus(LoginResponseStatus::DirectoryServerUnavailableError);
      break;
    case LdapClient::BindFailed:
      finishWithStatus(LoginResponseStatus::DirectoryServerInvalidCredentialsError);
      break;
    case LdapClient::Bound: {
      // Bound may be signalled again while the hash is being made; only the first one starts the
      // work.
      if (m_isHashing) {
        break;
      }
      m_isHashing = true;
      // The hash to store is made on the login pool; the stored one is kept when it matches.
      const User user = m_server->engine()->userEngine()->userByUserName(m_request.userName());
      // At a first login there is no local account yet, so the user is null here. The attributes
      // are copied into the callback, which therefore does not need the session any more.
      PasswordVerifier::hashToStore(
          m_request.password(), user.passwordHash(), this,
          [this, ldapAttributes = m_userSession->ldapAttributes()](const QString &passwordHash) {
            syncAndLogInLocally(passwordHash, ldapAttributes);
          });
      break;
    }
    default:
      break;
  }
}

void LoginViaDirectoryServerRoutine::syncAndLogInLocally(
    const QString &passwordHash, const QList<LdapAttribute> &ldapAttributes) {
  // The login may have been answered while the hash was made, for example because the options
  // changed or the connection failed. The local account is then left as it is.
  if (m_isFinished) {
    return;
  }
  DirectoryServerUserSynchronizerUtil util(m_server->engine(), m_request.userName(), passwordHash,
                                           ldapAttributes);
  // Has to come before the local login, which needs the account with the current hash to be there.
  if (!util.sync()) {
    finishWithStatus(LoginResponseStatus::DirectoryServerUnsupportedUserNameError);
    return;
  }
  // Set before the local routine starts: from here on a lost directory connection or changed
  // options can no longer send an error ahead of its answer.
  m_isFinished = true;
  // The local routine's answer is this routine's; it stays until that answer comes, and goes
  // with this routine when the requester leaves first.
  auto *local = new LoginViaLocalDatabaseRoutine(m_request, m_server, m_peerAddress);
  local->setParent(this);
  connect(local, &LoginViaLocalDatabaseRoutine::done, this,
          [this](const LoginResponse &loginResponse, UserSession *userSessionOrNullptr) {
            emit done(loginResponse, userSessionOrNullptr);
            deleteLater();
          });
  local->startAndDeleteLater();
}

// The way out for every failure. The first status wins and later calls do nothing. The listener
// gets a null session with it. Deletion is deferred because the call can come from a signal of a
// child object that is still on the stack.
void LoginViaDirectoryServerRoutine::finishWithStatus(LoginResponseStatus status) {
  if (m_isFinished) {
    return;
  }
  m_isFinished = true;
  emit done(LoginResponse(m_request.requestId(), status, QByteArray(), -1,
                          m_server->args().m_isCloudMode),
            nullptr);
  deleteLater();
}

}  // namespace network_message_processor_impl

#include "impl/LoginRequestHandler.h"

#include <QTimer>

#include "DirectoryServerOptions.h"
#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "TcpConnection.h"
#include "UdpCryptKeyChangedEvent.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "impl/LoginViaDirectoryServerRoutine.h"
#include "impl/LoginViaLocalDatabaseRoutine.h"

using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;
using client_server_protocol::UdpCryptKeyChangedEvent;

namespace network_message_processor_impl {

LoginRequestHandler::LoginRequestHandler(const LoginRequest &request) : m_request(request) {}

void LoginRequestHandler::startAndDeleteLater() {
  // A client that leaves before its answer takes its login along: its password check would
  // cost the login threads, and count as a failure of the name, for nobody.
  if (TcpConnection *connection = tcpConnection()) {
    m_connectionWatch = connect(connection, &QObject::destroyed, this, [this] { delete this; });
  }
  QTimer::singleShot(0, this, &LoginRequestHandler::startRoutine);
}

void LoginRequestHandler::startRoutine() {
  // Gone before its turn (the web API's logins come on no connection).
  if (!connectionId().isEmpty() && tcpConnection() == nullptr) {
    deleteLater();
    return;
  }
  Engine *engine = m_server->engine();
  const DirectoryServerOptions options = engine->serverPropertyEngine()->directoryServerOptions();
  // Local names are lower-case, as the synchronisation stores directory names: whatever case is
  // typed, one directory user is one local account.
  const LoginRequest directoryRequest(
      m_request.requestId(), m_request.userName().toLower(), m_request.password(),
      m_request.clientType(), m_request.clientDeviceToken(),
      m_request.isClientSignedByProductionCertificate());
  const User user = engine->userEngine()->userByUserName(
      options.isDirectoryServerEnabled() ? directoryRequest.userName() : m_request.userName());
  // Local accounts keep logging in locally while the directory is on. The routine is the
  // handler's child: a handler that goes first (its client leaves, the server ends) takes the
  // routine and its pending check with it.
  if (options.isDirectoryServerEnabled() &&
      (user.isNull() || user.properties().m_isUserFromDirectoryServer)) {
    auto *routine = new LoginViaDirectoryServerRoutine(directoryRequest, m_server, peerAddress());
    routine->setParent(this);
    connect(routine, &LoginViaDirectoryServerRoutine::done, this, &LoginRequestHandler::onDone);
    routine->start();
  } else {
    auto *routine = new LoginViaLocalDatabaseRoutine(m_request, m_server, peerAddress());
    routine->setParent(this);
    connect(routine, &LoginViaLocalDatabaseRoutine::done, this, &LoginRequestHandler::onDone);
    routine->startAndDeleteLater();
  }
}

void LoginRequestHandler::onDone(const LoginResponse &loginResponse,
                                 UserSession *userSessionOrNullptr) {
  // Answered: what follows must not delete the handler under its own feet.
  disconnect(m_connectionWatch);
  // The response goes to the connection before anything the binding sends.
  finalize(new LoginResponse(loginResponse));
  TcpConnection *connection = tcpConnection();
  // A login through the web API comes on no connection: its session lives by its cookie.
  if (userSessionOrNullptr == nullptr || connectionId().isEmpty()) {
    return;
  }
  if (connection != nullptr) {
    connection->setUserSessionId(userSessionOrNullptr->userSessionId());
  }
  if (connection == nullptr ||
      connection->userSessionId() != userSessionOrNullptr->userSessionId()) {
    // A session nobody can reach would outlive its login and read as Away.
    m_server->userSessionPool()->endUserSessionWithConnection(userSessionOrNullptr, connection);
    return;
  }
  if (!userSessionOrNullptr->udpCryptKey().isEmpty()) {
    connection->sendToClient(UdpCryptKeyChangedEvent(userSessionOrNullptr->udpCryptKey()));
  }
}

}  // namespace network_message_processor_impl

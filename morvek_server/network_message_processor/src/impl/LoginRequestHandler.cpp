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
  QTimer::singleShot(0, this, &LoginRequestHandler::startRoutine);
}

void LoginRequestHandler::startRoutine() {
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
  // Local accounts keep logging in locally while the directory is on.
  if (options.isDirectoryServerEnabled() &&
      (user.isNull() || user.properties().m_isUserFromDirectoryServer)) {
    auto *routine = new LoginViaDirectoryServerRoutine(directoryRequest, m_server, peerAddress());
    connect(routine, &LoginViaDirectoryServerRoutine::done, this, &LoginRequestHandler::onDone);
    routine->start();
  } else {
    auto *routine = new LoginViaLocalDatabaseRoutine(m_request, m_server, peerAddress());
    // A handler that goes first (the server ends) takes the pending check with it.
    routine->setParent(this);
    connect(routine, &LoginViaLocalDatabaseRoutine::done, this, &LoginRequestHandler::onDone);
    routine->startAndDeleteLater();
  }
}

void LoginRequestHandler::onDone(const LoginResponse &loginResponse,
                                 UserSession *userSessionOrNullptr) {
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

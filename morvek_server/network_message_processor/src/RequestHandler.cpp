#include "RequestHandler.h"

#include <QDebug>

#include "MorvekServer.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "UserSessionPool.h"

RequestHandler::RequestHandler() = default;

RequestHandler::~RequestHandler() = default;

void RequestHandler::setContext(qint64 userId, MorvekServer *server,
                                const QByteArray &tcpConnectionId,
                                const QByteArray &userSessionId) {
  m_userId = userId;
  m_server = server;
  m_tcpConnectionId = tcpConnectionId;
  m_userSessionId = userSessionId;
}

void RequestHandler::startAndDeleteLater() { finalize(handle()); }

client_server_protocol::Response *RequestHandler::handle() {
  qCritical() << "Not implemented";
  return nullptr;
}

TcpConnection *RequestHandler::tcpConnection() const {
  if (m_tcpConnectionId.isEmpty()) {
    return nullptr;
  }
  return m_server->tcpConnectionPool()->connectionById(m_tcpConnectionId);
}

UserSession *RequestHandler::userSession() const {
  if (m_userSessionId.isEmpty()) {
    return nullptr;
  }
  return m_server->userSessionPool()->userSessionByUserSessionId(m_userSessionId);
}

void RequestHandler::sendToClient(const client_server_protocol::NetworkMessage &message) {
  if (TcpConnection *connection = tcpConnection()) {
    connection->sendToClient(message);
  }
}

void RequestHandler::finalize(client_server_protocol::Response *response) {
  if (response != nullptr) {
    emit responseCreated(response);
  } else {
    qCritical() << "response == nullptr";
  }
  deleteLater();
}

/*
 * Takes the handler of one request from its start through its answer to its deletion. The result
 * of handle goes to finalize, which emits it and then arranges the deletion; two flags tell
 * finalize and start which of them has to delete. Connection and session are found by id through
 * the server, so setContext must come before the handler is started.
 */
#include "RequestHandler.h"

#include <QDebug>
#include <QMetaMethod>

#include "MorvekServer.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "UserSessionPool.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::Response;

// No parent, because the handler's life ends through finalize or start.
RequestHandler::RequestHandler() : QObject(nullptr) {}

RequestHandler::~RequestHandler() = default;

void RequestHandler::setContext(qint64 userId, MorvekServer *server,
                                const QByteArray &connectionId,
                                const QByteArray &userSessionId) {
  m_userId = userId;
  m_server = server;
  m_connectionId = connectionId;
  m_userSessionId = userSessionId;
}

void RequestHandler::startAndDeleteLater() { finalize(handle()); }

void RequestHandler::start(RequestHandler *handler) {
  // Tells finalize to leave the deletion to this function, so the handler is still there when
  // m_isFinalized is read below.
  handler->m_isStarting = true;
  handler->startAndDeleteLater();
  if (handler->m_isFinalized) {
    delete handler;
    return;
  }
  // The answer is still to come. With the flag left set, the later finalize would skip deleteLater
  // and the handler would stay in memory.
  handler->m_isStarting = false;
}

Response *RequestHandler::handle() {
  qCritical() << "Not implemented";
  return nullptr;
}

TcpConnection *RequestHandler::tcpConnection() const {
  if (m_connectionId.isEmpty() || m_server == nullptr) {
    return nullptr;
  }
  return m_server->tcpConnectionPool()->connectionById(m_connectionId);
}

QHostAddress RequestHandler::peerAddress() const {
  // An address that was set takes precedence over the connection's. With neither, the result is a
  // null address.
  if (m_peerAddress.isNull()) {
    if (const TcpConnection *connection = tcpConnection()) {
      return connection->peerAddress();
    }
  }
  return m_peerAddress;
}

UserSession *RequestHandler::userSession() const {
  if (m_userSessionId.isEmpty() || m_server == nullptr) {
    return nullptr;
  }
  return m_server->userSessionPool()->userSessionByUserSessionId(m_userSessionId);
}

void RequestHandler::sendToClient(const NetworkMessage &message) const {
  if (TcpConnection *connection = tcpConnection()) {
    connection->sendToClient(message);
  }
}

void RequestHandler::finalize(Response *response) {
  if (response == nullptr) {
    // Nothing is emitted, so the receiver hears nothing, but the handler still counts as finalized
    // and is deleted.
    qCritical() << "response == nullptr";
  } else if (isSignalConnected(QMetaMethod::fromSignal(&RequestHandler::responseCreated))) {
    emit responseCreated(response);
  } else {
    // Qt cut the link when the receiver went, so nobody else would ever free it.
    delete response;
  }
  m_isFinalized = true;
  // Inside start, which deletes it on return.
  if (!m_isStarting) {
    // Not a plain delete: the handler's own methods may still be running further up the stack.
    deleteLater();
  }
}

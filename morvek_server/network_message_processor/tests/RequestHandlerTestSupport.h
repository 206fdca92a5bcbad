#pragma once

// Runs handlers and the processor against a real server: a fresh database, users, rooms and
// text messages stored directly, sessions made as a login makes them, and pool connections
// over loopback sockets whose outgoing messages are collected. Shared by the tests of every
// handler; builds on the server core's fixture.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QTcpSocket>
#include <memory>
#include <vector>

#include "LogCapture.h"
#include "MorvekServerFixture.h"
#include "NativeTestClient.h"
#include "NetworkMessageProcessor.h"
#include "SocketPair.h"
#include "RequestHandler.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "User.h"
#include "UserDao.h"
#include "core/NetworkMessage.h"
#include "core/Response.h"

namespace network_message_processor_test {

// Collects what one handler answers, as the processor or the web API would receive it, and
// owns it. Must outlive the handler's answer; a handler that answers later needs the event loop
// (waitForResponses).
class HandlerRun : public QObject {
 public:
  // Connects to the handler and starts it.
  explicit HandlerRun(RequestHandler *handler) {
    QObject::connect(handler, &RequestHandler::responseCreated, this,
                     [this](client_server_protocol::Response *response) {
                       m_responses.append(
                           QSharedPointer<client_server_protocol::Response>(response));
                     });
    handler->startAndDeleteLater();
  }

  const QList<QSharedPointer<client_server_protocol::Response>> &responses() const {
    return m_responses;
  }
  // The only response as its class; null when there is not exactly one or it is another class.
  template <typename R>
  const R *response() const {
    return m_responses.size() == 1 ? dynamic_cast<const R *>(m_responses.first().data()) : nullptr;
  }
  bool waitForResponses(qsizetype count) {
    return test_support::waitUntil([&] { return m_responses.size() >= count; });
  }

 private:
  QList<QSharedPointer<client_server_protocol::Response>> m_responses;
};

// A handler as the factories make it: constructed from a copy of the request, given its context.
template <typename Handler, typename Request>
Handler *createHandler(const Request &request, MorvekServer *server, qint64 userId = -1,
                       const QByteArray &connectionId = {}, const QByteArray &userSessionId = {}) {
  auto *handler = new Handler(request);
  handler->setContext(userId, server, connectionId, userSessionId);
  return handler;
}

// The server fixture of the server core with what handler tests add: text messages and users
// of any status stored directly, and pool connections over plain loopback sockets whose
// outgoing messages are collected instead of read from the wire.
class ServerTestFixture : public morvek_server_core_test::MorvekServerFixture {
 protected:
  void TearDown() override {
    processDeferredDeletes();
    MorvekServerFixture::TearDown();
    m_clientSockets.clear();
    processDeferredDeletes();
  }

  StorageCache *storage() const { return m_storage; }

  // The processor wired to the server as the application wires it; the caller deletes it.
  NetworkMessageProcessor *wireProcessor() {
    auto *processor = new NetworkMessageProcessor(server(), nullptr);
    QObject::connect(server(), &MorvekServer::networkMessage, processor,
                     &NetworkMessageProcessor::onNetworkMessage);
    return processor;
  }

  void addTextMessage(qint64 textMessageId, qint64 userId, qint64 roomId,
                      const QString &text = QStringLiteral("text"), qint64 createdUtcMillis = 1000,
                      qint64 parentTextMessageId = 0) {
    m_storage->textMessageDao()->insertTextMessage(
        TextMessage(textMessageId, userId, roomId, parentTextMessageId, TextMessageType::Regular,
                    TextMarkupType::TextPlain, text, TextMessageProperties(), createdUtcMillis,
                    createdUtcMillis));
  }

  // A connection of the server's pool over a loopback socket, bound to the session id when one
  // is given. What the server sends to it is collected (sentTo).
  TcpConnection *openConnection(const QByteArray &userSessionId = {}) {
    test_support::SocketPair pair = test_support::SocketPair::open();
    EXPECT_NE(pair.server, nullptr);
    if (pair.server == nullptr) {
      return nullptr;
    }
    QTcpSocket *serverSide = pair.server;
    m_clientSockets.push_back(std::move(pair.client));
    TcpConnection *created = nullptr;
    const QMetaObject::Connection link = QObject::connect(
        m_server->tcpConnectionPool(), &TcpConnectionPool::connectionCreated,
        [&](TcpConnection *connection) { created = connection; });
    m_server->tcpConnectionPool()->onNewDataFrameConnection(serverSide);
    QObject::disconnect(link);
    QObject::connect(created, &TcpConnection::sendToClientWithDeletionRequested, created,
                     [this, created](QSharedPointer<client_server_protocol::NetworkMessage> sent) {
                       m_sent[created].append(sent);
                     });
    if (!userSessionId.isEmpty()) {
      // Past the handshake, as a logged-in client is, so that broadcasts reach it.
      created->setClientProtocolVersion(1);
      created->setUserSessionId(userSessionId);
    }
    return created;
  }

  // Everything sent to the connection, in order.
  QList<QSharedPointer<client_server_protocol::NetworkMessage>> sentTo(
      TcpConnection *connection) const {
    return m_sent.value(connection);
  }
  // The only message sent to the connection as its class; null when there is not exactly one
  // or it is another class.
  template <typename M>
  const M *onlySentTo(TcpConnection *connection) const {
    const auto sent = m_sent.value(connection);
    return sent.size() == 1 ? dynamic_cast<const M *>(sent.first().data()) : nullptr;
  }
  void clearSent() { m_sent.clear(); }

  // Runs what deleteLater scheduled (handlers that finished, ended sessions).
  static void processDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

 private:
  std::vector<std::unique_ptr<QTcpSocket>> m_clientSockets;
  QHash<TcpConnection *, QList<QSharedPointer<client_server_protocol::NetworkMessage>>> m_sent;
};

}  // namespace network_message_processor_test

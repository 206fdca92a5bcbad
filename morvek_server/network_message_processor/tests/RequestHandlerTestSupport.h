#pragma once

// Runs handlers and the processor against a real server: a fresh database, users, rooms and
// text messages stored directly, sessions made as a login makes them, and pool connections
// over loopback sockets whose outgoing messages are collected. Shared by the tests of every
// handler.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "ClientType.h"
#include "CreateStorageCache.h"
#include "EngineImpl.h"
#include "LogCapture.h"
#include "MorvekServer.h"
#include "NativeTestClient.h"
#include "RandomUtil.h"
#include "RequestHandler.h"
#include "Room.h"
#include "RoomDao.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "User.h"
#include "UserDao.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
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
                       m_responses.append(QSharedPointer<client_server_protocol::Response>(response));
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

// A server over a fresh database in a temporary directory, not listening. Data goes in through
// the storage cache's data-access objects, which raises no engine events.
class ServerTestFixture : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_directory.isValid());
    m_storage = storage_cache_impl::createStorageCache(
        new storage_impl::StorageImpl(m_directory.filePath(QStringLiteral("db.db"))), nullptr);
    m_engine = std::make_unique<engine_impl::EngineImpl>(m_storage);
    MorvekServerArgs args;
    args.m_listenHostPort = HostPort(QStringLiteral("127.0.0.1"), 0);
    args.m_sslArgs = SslArgs(copyFixture(QStringLiteral("chain.pem")),
                             copyFixture(QStringLiteral("leaf.key")), QString());
    args.m_attachmentsDirPath = m_directory.filePath(QStringLiteral("attachments"));
    m_server = std::make_unique<MorvekServer>(args, m_engine.get(), nullptr);
  }

  void TearDown() override {
    processDeferredDeletes();
    m_server.reset();
    m_clientSockets.clear();
    processDeferredDeletes();
    m_engine.reset();
  }

  MorvekServer *server() const { return m_server.get(); }
  Engine *engine() const { return m_engine.get(); }
  StorageCache *storage() const { return m_storage; }

  // Named "user<id>".
  void addUser(qint64 userId, bool isAdmin = false, UserStatus status = UserStatus::Active) {
    m_storage->userDao()->insertOrReplaceUser(User(userId, QStringLiteral("user%1").arg(userId),
                                                   QString(), status, isAdmin, UserProperties(),
                                                   1000, 1000));
  }

  void addRoom(qint64 roomId, RoomType type = RoomType::Public) {
    m_storage->roomDao()->insertOrReplaceRoom(
        Room(roomId, type, QStringLiteral("room%1").arg(roomId), RoomProperties(), 1000, 1000));
  }

  void addMember(qint64 userId, qint64 roomId, bool isModerator = false) {
    UserToRoomRelationProperties properties;
    properties.setIsModerator(isModerator);
    m_storage->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
        UserToRoomRelation(userId, roomId, properties));
  }

  void addTextMessage(qint64 textMessageId, qint64 userId, qint64 roomId,
                      const QString &text = QStringLiteral("text"), qint64 createdUtcMillis = 1000,
                      qint64 parentTextMessageId = 0) {
    m_storage->textMessageDao()->insertTextMessage(
        TextMessage(textMessageId, userId, roomId, parentTextMessageId, TextMessageType::Regular,
                    TextMarkupType::TextPlain, text, TextMessageProperties(), createdUtcMillis,
                    createdUtcMillis));
  }

  // A live session of the user with a fresh id, as a login makes it.
  UserSession *createSession(qint64 userId, ClientType clientType = ClientType::Windows) {
    return m_server->userSessionPool()->createUserSession(userId, randomBytes(32), clientType,
                                                          QString(), QString(), QByteArray(),
                                                          false);
  }

  // A connection of the server's pool over a loopback socket, bound to the session id when one
  // is given. What the server sends to it is collected (sentTo).
  TcpConnection *openConnection(const QByteArray &userSessionId = {}) {
    QTcpServer listener;
    listener.listen(QHostAddress::LocalHost, 0);
    auto client = std::make_unique<QTcpSocket>();
    client->connectToHost(QHostAddress::LocalHost, listener.serverPort());
    const bool connected = test_support::waitUntil([&] {
      return listener.hasPendingConnections() &&
             client->state() == QAbstractSocket::ConnectedState;
    });
    EXPECT_TRUE(connected);
    if (!connected) {
      return nullptr;
    }
    QTcpSocket *serverSide = listener.nextPendingConnection();
    serverSide->setParent(nullptr);
    m_clientSockets.push_back(std::move(client));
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
  QString copyFixture(const QString &name) {
    const QString path = m_directory.filePath(name);
    QFile::copy(QStringLiteral(":/fixtures/") + name, path);
    return path;
  }

  QTemporaryDir m_directory;
  StorageCache *m_storage = nullptr;
  std::unique_ptr<engine_impl::EngineImpl> m_engine;
  std::unique_ptr<MorvekServer> m_server;
  std::vector<std::unique_ptr<QTcpSocket>> m_clientSockets;
  QHash<TcpConnection *, QList<QSharedPointer<client_server_protocol::NetworkMessage>>> m_sent;
};

}  // namespace network_message_processor_test

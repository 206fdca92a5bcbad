#pragma once

// A running server for tests that need sessions and real native connections. Other test
// programs use it by adding this directory to their include path and linking engine_impl,
// storage_cache, storage_impl and morvek_native_test_client.

#include <gtest/gtest.h>

#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QTemporaryDir>
#include <memory>

#include "ClientType.h"
#include "CreateStorageCache.h"
#include "EngineImpl.h"
#include "MorvekServer.h"
#include "NativeTestClient.h"
#include "Room.h"
#include "RoomDao.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerPropertyEngine.h"
#include "SslCertificate.h"
#include "SslCertificateFactory.h"
#include "TestCertificate.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "User.h"
#include "UserDao.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "UtcClock.h"
#include "diagnostics/ping/TcpPingRequest.h"

namespace morvek_server_core_test {

// Each test runs in a process of its own, where making an RSA-4096 key would cost seconds: the
// checked-in test certificate instead. The tests of making one are SslCertificateManagerTest's.
inline const SslCertificate &sharedSelfSignedCertificate() {
  static const SslCertificate certificate(
      QSslCertificate(test_support::testCertificatePem(), QSsl::Pem),
      QSslKey(test_support::testPrivateKeyPem(), QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey));
  return certificate;
}

// A server over a fresh database in a temporary directory, listening on an ephemeral port of
// 127.0.0.1 with a self-signed certificate. Users, rooms and memberships go straight into
// storage, which raises no engine events. Sessions are made through the pool as a login makes
// them, so a test can log a session in without the login handler.
class MorvekServerFixture : public testing::Test {
 protected:
  void SetUp() override { startServer(MorvekServerArgs()); }

  void TearDown() override {
    m_server.reset();
    m_engine.reset();
  }

  // Replaces the running server; the listen address and attachments directory are filled in.
  void startServer(MorvekServerArgs args) {
    m_server.reset();
    m_engine.reset();
    ASSERT_TRUE(m_directory.isValid());
    m_sqliteStorage =
        new storage_impl::StorageImpl(m_directory.filePath(QStringLiteral("server.db")));
    m_storage = storage_cache_impl::createStorageCache(m_sqliteStorage, nullptr);
    m_engine = std::make_unique<engine_impl::EngineImpl>(m_storage);
    const SslCertificate &certificate = sharedSelfSignedCertificate();
    ASSERT_FALSE(certificate.isNull());
    m_engine->serverPropertyEngine()->setSelfSignedSslCertificateOptions(
        SelfSignedSslCertificateOptions(certificate.certificate().toPem(),
                                        certificate.privateKey().toPem()));
    args.m_listenHostPort = HostPort(QStringLiteral("127.0.0.1"), 0);
    args.m_attachmentsDirPath = m_directory.filePath(QStringLiteral("attachments"));
    m_server = std::make_unique<MorvekServer>(args, m_engine.get(), nullptr);
    m_server->restartTcpUdpListeners();
  }

  MorvekServer *server() const { return m_server.get(); }
  Engine *engine() const { return m_engine.get(); }
  UserSessionPool *userSessionPool() const { return m_server->userSessionPool(); }
  TcpConnectionPool *tcpConnectionPool() const { return m_server->tcpConnectionPool(); }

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

  void addMember(qint64 userId, qint64 roomId) {
    m_storage->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
        UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
  }

  // A session as a login creates it, with a fresh id. Its first UDP key comes one event-loop
  // turn later.
  UserSession *createUserSession(qint64 userId, ClientType clientType = ClientType::Windows,
                                 const QString &clientDeviceToken = QString()) {
    return userSessionPool()->createUserSession(userId, UserSession::newUserSessionId(),
                                                clientType, clientDeviceToken, QString(),
                                                QByteArray(), false);
  }

  // Connects the client and returns the server's side of it once the first message (a ping
  // unless one is given) has reached the server; null when that does not happen.
  TcpConnection *connectClient(test_support::NativeTestClient *client,
                               const client_server_protocol::NetworkMessage &firstMessage =
                                   client_server_protocol::TcpPingRequest(1, 0, 0)) {
    TcpConnection *connection = nullptr;
    const QMetaObject::Connection watch = QObject::connect(
        m_server.get(), &MorvekServer::networkMessage,
        [&](const client_server_protocol::NetworkMessage &, TcpConnection *sender) {
          connection = sender;
        });
    const bool connected = client->connectToServer(m_server->listenerEndpoint().port());
    EXPECT_TRUE(connected);
    if (connected) {
      client->send(firstMessage);
      EXPECT_TRUE(test_support::waitUntil([&] { return connection != nullptr; }));
    }
    QObject::disconnect(watch);
    return connection;
  }

  // Binds the connection to the session as a login does, and marks it as past the handshake so
  // that broadcasts reach it.
  static void bindConnection(TcpConnection *connection, UserSession *session,
                             qint32 clientProtocolVersion = 1) {
    if (connection->clientProtocolVersion() == -1) {
      connection->setClientProtocolVersion(clientProtocolVersion);
    }
    connection->setUserSessionId(session->userSessionId());
  }

  // A new session of the user with the client connected and bound to it; null when the client
  // cannot connect.
  UserSession *logIn(test_support::NativeTestClient *client, qint64 userId,
                     ClientType clientType = ClientType::Windows,
                     const QString &clientDeviceToken = QString(),
                     TcpConnection **connection = nullptr) {
    TcpConnection *connected = connectClient(client);
    if (connection != nullptr) {
      *connection = connected;
    }
    if (connected == nullptr) {
      return nullptr;
    }
    UserSession *session = createUserSession(userId, clientType, clientDeviceToken);
    bindConnection(connected, session);
    return session;
  }

  QTemporaryDir m_directory;
  // The SQLite storage beneath the cache, which owns it: rows as stored, and the connection
  // for hooks.
  storage_impl::StorageImpl *m_sqliteStorage = nullptr;
  StorageCache *m_storage = nullptr;
  std::unique_ptr<engine_impl::EngineImpl> m_engine;
  std::unique_ptr<MorvekServer> m_server;
};

}  // namespace morvek_server_core_test

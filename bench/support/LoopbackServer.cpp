/*
 * Runs a server inside the benchmark process and joins clients to it through a separate loopback
 * listener. A client connects to that listener, and the accepted socket is handed to the server's
 * connection pool and tied to a user session. start() has to come first, since sessions and
 * connections go through the server it creates.
 */
#include "LoopbackServer.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "CreateStorageCache.h"
#include "DataFrame.h"
#include "HostPort.h"
#include "RandomUtil.h"
#include "StorageImpl.h"
#include "TcpConnectionPool.h"
#include "UserSessionPool.h"

LoopbackServer::LoopbackServer()
    : m_storage(storage_cache_impl::createStorageCache(
          new storage_impl::StorageImpl(m_directory.filePath(QStringLiteral("bench.db"))),
          nullptr)),
      m_engine(std::make_unique<engine_impl::EngineImpl>(m_storage)) {
  m_listener.listen(QHostAddress::LocalHost, 0);
}

LoopbackServer::~LoopbackServer() {
  // Member order alone would destroy the client sockets and the listener before the server; the
  // reset ends it while they still exist.
  m_server.reset();
  endTurn();
}

MorvekServer *LoopbackServer::start() {
  MorvekServerArgs args;
  // Any free port: the UDP relay binds the listen port.
  args.m_listenHostPort = HostPort(QStringLiteral("127.0.0.1"), 0);
  args.m_attachmentsDirPath = m_directory.filePath(QStringLiteral("attachments"));
  m_server = std::make_unique<MorvekServer>(args, m_engine.get(), nullptr);
  // A slow (sanitized) run must not lose the clients, which never ping.
  m_server->tcpConnectionPool()->setPingTimeoutMillis(24 * 3600 * 1000);
  endTurn();
  return m_server.get();
}

UserSession *LoopbackServer::createSession(qint64 userId) {
  return m_server->userSessionPool()->createUserSession(
      userId, randomBytes(32), ClientType::Windows, QString(), QString(), QByteArray(), false);
}

LoopbackServer::Client LoopbackServer::connect(UserSession *session,
                                               const QHostAddress &sourceAddress) {
  auto socket = std::make_unique<QTcpSocket>();
  if (!sourceAddress.isNull()) {
    socket->bind(sourceAddress);
  }
  socket->connectToHost(QHostAddress::LocalHost, m_listener.serverPort());
  // The two ends finish separately: the listener can hold the connection before the client socket,
  // which needs the event loop, knows it is connected.
  while (!m_listener.hasPendingConnections() ||
         socket->state() != QAbstractSocket::ConnectedState) {
    m_listener.waitForNewConnection(5);
    endTurn();
  }
  TcpConnection *created = takeConnection(session);
  // The sockets live until this object goes; the returned pointer stays valid when the vector
  // grows, because only the unique_ptr moves.
  m_clients.push_back(std::move(socket));
  return {created, m_clients.back().get()};
}

int LoopbackServer::connectDescriptor(UserSession *session) {
  const int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(m_listener.serverPort());
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
    ::close(descriptor);
    return -1;
  }
  // The blocking connect returns once the kernel has completed the handshake, which can be before
  // the listener has accepted the connection.
  while (!m_listener.hasPendingConnections()) {
    m_listener.waitForNewConnection(5);
  }
  takeConnection(session);
  return descriptor;
}

TcpConnection *LoopbackServer::takeConnection(UserSession *session) {
  TcpConnection *created = nullptr;
  // The new connection is picked up from the pool's signal, which has to fire during
  // onNewDataFrameConnection: created is used right after it.
  const QMetaObject::Connection link =
      QObject::connect(m_server->tcpConnectionPool(), &TcpConnectionPool::connectionCreated,
                       [&created](TcpConnection *connection) { created = connection; });
  QTcpSocket *serverSide = m_listener.nextPendingConnection();
  // The listener is the parent of its pending sockets; without one the socket outlives it and can
  // move to another thread.
  serverSide->setParent(nullptr);
  m_server->tcpConnectionPool()->onNewDataFrameConnection(serverSide);
  QObject::disconnect(link);
  created->setClientProtocolVersion(1);
  created->setUserSessionId(session->userSessionId());
  return created;
}

void LoopbackServer::endTurn() { QCoreApplication::processEvents(); }

void LoopbackServer::readMessages(
    QTcpSocket *socket, QByteArray *buffer,
    const std::function<void(const client_server_protocol::NetworkMessage &)> &onMessage) {
  buffer->append(socket->readAll());
  for (DataFrame frame = DataFrame::readFrom(buffer, 1 << 24); !frame.isNull();
       frame = DataFrame::readFrom(buffer, 1 << 24)) {
    const std::unique_ptr<client_server_protocol::NetworkMessage> message(
        client_server_protocol::NetworkMessage::createFromByteArray(frame.data()));
    // A frame that yields no message is skipped, so onMessage can run fewer times than there were
    // frames.
    if (message) {
      onMessage(*message);
    }
  }
}

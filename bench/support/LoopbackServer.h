#pragma once

#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "EngineImpl.h"
#include "MorvekServer.h"
#include "StorageCache.h"
#include "TcpConnection.h"
#include "UserSession.h"
#include "core/NetworkMessage.h"

// A server over a fresh database in a temporary directory, for the benchmarks that drive it
// from loopback clients. Plain sockets are handed to the connection pool, so TLS costs nothing
// here, and the clients never ping. Rows stored through storage() before start() are what the
// server starts with.
class LoopbackServer {
 public:
  struct Client {
    TcpConnection *connection = nullptr;
    // The client end; the benchmark connects its own reader to readyRead.
    QTcpSocket *socket = nullptr;
  };

  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer &) = delete;
  LoopbackServer &operator=(const LoopbackServer &) = delete;

  StorageCache *storage() const { return m_storage; }
  engine_impl::EngineImpl *engine() const { return m_engine.get(); }
  MorvekServer *server() const { return m_server.get(); }

  MorvekServer *start();
  UserSession *createSession(qint64 userId);
  // A new connection past the handshake, bound to the session; from sourceAddress when one is
  // given (another loopback address, so that the server sees another peer).
  Client connect(UserSession *session, const QHostAddress &sourceAddress = QHostAddress());
  // The same with a bare client descriptor that no event loop watches, for idle clients by
  // the thousand; the caller closes it.
  int connectDescriptor(UserSession *session);

  // Lets deferred deletes run and the clients read what the server wrote.
  static void endTurn();

  // Takes what the client socket has into the buffer and passes each whole message framed in
  // it on, in order; a partial frame stays in the buffer for the next read.
  static void readMessages(
      QTcpSocket *socket, QByteArray *buffer,
      const std::function<void(const client_server_protocol::NetworkMessage &)> &onMessage);

 private:
  TcpConnection *takeConnection(UserSession *session);

  QTemporaryDir m_directory;
  StorageCache *m_storage;
  std::unique_ptr<engine_impl::EngineImpl> m_engine;
  std::unique_ptr<MorvekServer> m_server;
  QTcpServer m_listener;
  std::vector<std::unique_ptr<QTcpSocket>> m_clients;
};

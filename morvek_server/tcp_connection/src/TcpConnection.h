#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QSharedPointer>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "core/NetworkMessage.h"

class QTcpSocket;

namespace tcp_connection_impl {
class TcpSocketWorker;
class TcpSocketWorkerMailbox;
}

// One message framed at most once for each compression setting, so that a message to many
// connections is serialised once, not once per connection. Main thread only.
class FramedNetworkMessage {
 public:
  // The message must outlive this object.
  explicit FramedNetworkMessage(const client_server_protocol::NetworkMessage &message)
      : m_message(message) {}

  const client_server_protocol::NetworkMessage &message() const { return m_message; }
  const QByteArray &frame(bool isCompressionAllowed);

 private:
  const client_server_protocol::NetworkMessage &m_message;
  QByteArray m_frames[2];
};

// The main-thread face of one native client connection. The socket and all byte work live in
// its socket worker on a worker thread; the two talk only through queued signals carrying
// shared messages. While the turn's transaction is open, what is sent waits in the thread's
// TurnCommitGate, in order, for its commit; when the commit fails, a response goes with the
// failed write's error instead and an event not at all. A connection destroyed meanwhile still
// sends what waits for it. Main thread only.
class TcpConnection : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kDefaultPingTimeoutMillis = 45000;

  // The socket must be connected and encrypted; the connection takes it over. A client that
  // sends nothing for the ping time-out is dropped.
  TcpConnection(QTcpSocket *socket, QObject *parent,
                qint64 pingTimeoutMillis = kDefaultPingTimeoutMillis);
  ~TcpConnection() override;

  // Test seam: runs on the main thread in every constructor, right after the worker has been
  // started; an empty function removes it.
  static void setStartedHookForTests(std::function<void(TcpConnection *)> hook);

  const QByteArray &id() const { return m_id; }
  qint32 clientProtocolVersion() const { return m_clientProtocolVersion; }
  void setClientProtocolVersion(qint32 clientProtocolVersion) {
    m_clientProtocolVersion = clientProtocolVersion;
  }
  const QByteArray &userSessionId() const { return m_userSessionId; }
  // Binds the connection to its session once; an empty, repeated or different id is refused.
  void setUserSessionId(const QByteArray &userSessionId);
  const QHostAddress &peerAddress() const { return m_peerAddress; }
  // Framed bytes handed to the socket worker that it has not taken yet.
  qint64 bytesQueuedForWorker() const;

 signals:
  void sendToClientWithDeletionRequested(
      QSharedPointer<client_server_protocol::NetworkMessage> networkMessage);
  void userSessionIdSet(TcpConnection *signalSender);
  // The message lives only for the duration of the emit; keep a copy to use it later.
  void networkMessage(const client_server_protocol::NetworkMessage &networkMessage,
                      TcpConnection *signalSender);
  void disconnectedFromHost(TcpConnection *signalSender);
  void isAboutToBeDestroyed(TcpConnection *connection);

 public slots:
  // Sends a copy; the caller keeps its message.
  void sendToClient(const client_server_protocol::NetworkMessage &networkMessage);
  // The same for a message that goes to many connections.
  void sendToClient(FramedNetworkMessage &framedMessage);
  // Takes the heap message over.
  void sendToClientWithDeletion(client_server_protocol::NetworkMessage *networkMessage);

 private slots:
  void onNetworkMessageCreated(
      QSharedPointer<client_server_protocol::NetworkMessage> networkMessage);
  void onDisconnectedFromHost();

 private:
  static std::function<void(TcpConnection *)> &startedHook();
  struct Outgoing;

  // `response` is the message when it is one, for the answer that a failed commit gives.
  void send(const QByteArray &frame,
            QSharedPointer<const client_server_protocol::NetworkMessage> response);
  bool isSendObserved() const;

  QByteArray m_id;
  qint32 m_clientProtocolVersion = -1;
  QByteArray m_userSessionId;
  tcp_connection_impl::TcpSocketWorker *m_socketWorker;
  QHostAddress m_peerAddress;
  // Shared with the sends that wait for a commit, which may outlive the connection.
  std::shared_ptr<Outgoing> m_outgoing;
};

#include "TcpConnection.h"

#include <QDebug>
#include <QTcpSocket>

#include "DataFrame.h"
#include "RandomUtil.h"
#include "impl/TcpSocketWorker.h"
#include "impl/TcpSocketWorkerThread.h"

using client_server_protocol::NetworkMessage;
using tcp_connection_impl::TcpSocketWorker;

TcpConnection::TcpConnection(QTcpSocket *socket, QObject *parent, qint64 pingTimeoutMillis)
    : QObject(parent), m_id(randomBytes(16)) {
  m_socketWorker = new TcpSocketWorker(socket, pingTimeoutMillis);
  m_peerAddress = socket->peerAddress();
  m_socketWorker->moveToThread(tcp_connection_impl::pickTcpSocketWorkerThread());
  // Every signal is wired before the worker starts, so no frame and no disconnect goes unheard
  // however late the main thread comes back here.
  connect(m_socketWorker, &TcpSocketWorker::networkMessageCreated, this,
          &TcpConnection::onNetworkMessageCreated);
  connect(m_socketWorker, &TcpSocketWorker::disconnectedFromHost, this,
          &TcpConnection::onDisconnectedFromHost);
  QMetaObject::invokeMethod(m_socketWorker, &TcpSocketWorker::start);
  if (startedHook()) {
    startedHook()(this);
  }
  qDebug() << "TcpConnection created";
}

std::function<void(TcpConnection *)> &TcpConnection::startedHook() {
  static std::function<void(TcpConnection *)> hook;
  return hook;
}

void TcpConnection::setStartedHookForTests(std::function<void(TcpConnection *)> hook) {
  startedHook() = std::move(hook);
}

TcpConnection::~TcpConnection() {
  emit isAboutToBeDestroyed(this);
  m_socketWorker->deleteLater();
  qDebug() << "TcpConnection destroyed";
}

void TcpConnection::setUserSessionId(const QByteArray &userSessionId) {
  if (userSessionId.isEmpty()) {
    qCritical() << "The userSessionId is empty.";
    return;
  }
  if (userSessionId == m_userSessionId) {
    qCritical() << "The userSessionId is already set to this value.";
    return;
  }
  if (!m_userSessionId.isEmpty()) {
    qCritical() << "Attempt to change an already set m_userSessionId.";
    return;
  }
  m_userSessionId = userSessionId;
  // Before the login's answer is framed, so that it already gets the full limits.
  m_socketWorker->onLoggedIn();
  emit userSessionIdSet(this);
}

void TcpConnection::sendToClient(const NetworkMessage &networkMessage) {
  NetworkMessage *copy = networkMessage.clone();
  if (copy == nullptr) {
    return;
  }
  sendToClientWithDeletion(copy);
}

void TcpConnection::sendToClientWithDeletion(NetworkMessage *networkMessage) {
  const QSharedPointer<NetworkMessage> message(networkMessage);
  emit sendToClientWithDeletionRequested(message);
  sendFrameOf(*message);
}

qint64 TcpConnection::bytesQueuedForWorker() const { return m_socketWorker->queuedBytes(); }

void TcpConnection::sendFrameOf(const NetworkMessage &networkMessage) {
  if (m_isOutgoingRefused) {
    return;
  }
  TcpSocketWorker *worker = m_socketWorker;
  const QByteArray frame =
      DataFrame(networkMessage.toByteArray(worker->isCompressionEnabled())).toByteArray();
  if (worker->queuedBytes() + frame.size() > worker->outBufferLimit()) {
    m_isOutgoingRefused = true;
    QMetaObject::invokeMethod(worker, &TcpSocketWorker::abortForFullOutBuffer);
    return;
  }
  worker->addQueuedBytes(frame.size());
  QMetaObject::invokeMethod(worker, [worker, frame] { worker->sendFrame(frame); });
}

void TcpConnection::onNetworkMessageCreated(QSharedPointer<NetworkMessage> networkMessage) {
  emit this->networkMessage(*networkMessage, this);
}

void TcpConnection::onDisconnectedFromHost() { emit disconnectedFromHost(this); }

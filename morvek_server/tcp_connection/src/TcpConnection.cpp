#include "TcpConnection.h"

#include <QDebug>
#include <QMetaMethod>
#include <QTcpSocket>
#include <memory>

#include "RandomUtil.h"
#include "impl/TcpSocketWorker.h"
#include "impl/TcpSocketWorkerThread.h"

using client_server_protocol::NetworkMessage;
using tcp_connection_impl::TcpSocketWorker;
using tcp_connection_impl::TcpSocketWorkerMailbox;

const QByteArray &FramedNetworkMessage::frame(bool isCompressionAllowed) {
  QByteArray &frame = m_frames[isCompressionAllowed ? 1 : 0];
  if (frame.isNull()) {
    frame = m_message.toDataFrame(isCompressionAllowed);
  }
  return frame;
}

TcpConnection::TcpConnection(QTcpSocket *socket, QObject *parent, qint64 pingTimeoutMillis)
    : QObject(parent), m_id(randomBytes(16)) {
  m_socketWorker = new TcpSocketWorker(socket, pingTimeoutMillis);
  m_peerAddress = socket->peerAddress();
  tcp_connection_impl::TcpSocketWorkerThread *thread =
      tcp_connection_impl::pickTcpSocketWorkerThread();
  m_mailbox = thread->mailbox();
  m_socketWorker->moveToThread(thread);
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
  // Behind every frame it was sent.
  m_mailbox->post(m_socketWorker, TcpSocketWorkerMailbox::Kind::Delete);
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
  FramedNetworkMessage framed(networkMessage);
  sendToClient(framed);
}

void TcpConnection::sendToClient(FramedNetworkMessage &framedMessage) {
  // The copy exists for the observers of the request signal only.
  if (isSendObserved()) {
    NetworkMessage *copy = framedMessage.message().clone();
    if (copy == nullptr) {
      return;
    }
    emit sendToClientWithDeletionRequested(QSharedPointer<NetworkMessage>(copy));
  }
  sendFrame(framedMessage.frame(m_socketWorker->isCompressionEnabled()));
}

void TcpConnection::sendToClientWithDeletion(NetworkMessage *networkMessage) {
  std::unique_ptr<NetworkMessage> message(networkMessage);
  FramedNetworkMessage framed(*message);
  const QByteArray frame = framed.frame(m_socketWorker->isCompressionEnabled());
  if (isSendObserved()) {
    emit sendToClientWithDeletionRequested(QSharedPointer<NetworkMessage>(message.release()));
  }
  sendFrame(frame);
}

bool TcpConnection::isSendObserved() const {
  static const QMetaMethod signal =
      QMetaMethod::fromSignal(&TcpConnection::sendToClientWithDeletionRequested);
  return isSignalConnected(signal);
}

qint64 TcpConnection::bytesQueuedForWorker() const { return m_socketWorker->queuedBytes(); }

void TcpConnection::sendFrame(const QByteArray &frame) {
  if (m_isOutgoingRefused) {
    return;
  }
  TcpSocketWorker *worker = m_socketWorker;
  if (worker->queuedBytes() + frame.size() > worker->outBufferLimit()) {
    m_isOutgoingRefused = true;
    m_mailbox->post(worker, TcpSocketWorkerMailbox::Kind::AbortForFullOutBuffer);
    return;
  }
  worker->addQueuedBytes(frame.size());
  m_mailbox->post(worker, TcpSocketWorkerMailbox::Kind::Frame, frame);
}

void TcpConnection::onNetworkMessageCreated(QSharedPointer<NetworkMessage> networkMessage) {
  emit this->networkMessage(*networkMessage, this);
}

void TcpConnection::onDisconnectedFromHost() { emit disconnectedFromHost(this); }

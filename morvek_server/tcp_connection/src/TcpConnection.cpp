#include "TcpConnection.h"

#include <QDebug>
#include <QMetaMethod>
#include <QTcpSocket>
#include <memory>

#include "RandomUtil.h"
#include "ServerErrorEvent.h"
#include "TurnCommitGate.h"
#include "core/Response.h"
#include "core/ResponseError.h"
#include "core/ResponseWithError.h"
#include "impl/TcpSocketWorker.h"
#include "impl/TcpSocketWorkerThread.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::ServerErrorEvent;
using tcp_connection_impl::TcpSocketWorker;
using tcp_connection_impl::TcpSocketWorkerMailbox;

// The way to the worker, kept by the connection and by each of its sends held for a commit.
// The worker is deleted only once the connection is gone and nothing of it is held any more.
struct TcpConnection::Outgoing {
  TcpSocketWorker *worker;
  TcpSocketWorkerMailbox *mailbox;
  // Set once a frame has been refused: the worker aborts the connection, nothing more goes.
  bool isRefused = false;
  int heldSends = 0;
  bool isDeletePending = false;

  // The message is framed before it comes here, so that what waits for the worker is counted
  // against its limit.
  void sendFrame(const QByteArray &frame) {
    if (isRefused) {
      return;
    }
    if (worker->queuedBytes() + frame.size() > worker->outBufferLimit()) {
      isRefused = true;
      mailbox->post(worker, TcpSocketWorkerMailbox::Kind::AbortForFullOutBuffer);
      return;
    }
    worker->addQueuedBytes(frame.size());
    mailbox->post(worker, TcpSocketWorkerMailbox::Kind::Frame, frame);
  }

  // What the client hears instead of a response whose write was not stored: the response with
  // the failure where its class can carry one (an error item or a code of its own), else the
  // error event.
  void sendFailedWriteAnswer(const QByteArray &frame, const NetworkMessage &message) {
    const auto &response = static_cast<const Response &>(message);
    if (response.error().isError()) {
      sendFrame(frame);
      return;
    }
    const QString text = QString::fromLatin1(TurnCommitGate::kWriteFailedText);
    const QSharedPointer<Response> answer =
        client_server_protocol::writeFailedResponse(response, ResponseError(text));
    const bool isCompressed = worker->isCompressionEnabled();
    sendFrame(answer.isNull() ? ServerErrorEvent(text).toDataFrame(isCompressed)
                              : answer->toDataFrame(isCompressed));
  }

  void endHeldSend() {
    if (--heldSends == 0 && isDeletePending) {
      mailbox->post(worker, TcpSocketWorkerMailbox::Kind::Delete);
    }
  }
};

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
  m_outgoing = std::make_shared<Outgoing>(Outgoing{m_socketWorker, thread->mailbox()});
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
  // Behind every frame it was sent, those still held for a commit included.
  if (m_outgoing->heldSends > 0) {
    m_outgoing->isDeletePending = true;
  } else {
    m_outgoing->mailbox->post(m_socketWorker, TcpSocketWorkerMailbox::Kind::Delete);
  }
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
  const NetworkMessage &message = framedMessage.message();
  // The copy exists for the observers of the request signal, and for a response that may have
  // to be answered again after a failed commit.
  QSharedPointer<NetworkMessage> copy;
  const bool isHeld = TurnCommitGate::current().isHolding();
  if (isSendObserved() || (isHeld && message.isResponse())) {
    copy.reset(message.clone());
    if (copy.isNull()) {
      return;
    }
  }
  if (isSendObserved()) {
    emit sendToClientWithDeletionRequested(copy);
  }
  send(framedMessage.frame(m_socketWorker->isCompressionEnabled()),
       message.isResponse() ? copy : nullptr);
}

void TcpConnection::sendToClientWithDeletion(NetworkMessage *networkMessage) {
  QSharedPointer<NetworkMessage> message(networkMessage);
  FramedNetworkMessage framed(*message);
  const QByteArray frame = framed.frame(m_socketWorker->isCompressionEnabled());
  if (isSendObserved()) {
    emit sendToClientWithDeletionRequested(message);
  }
  send(frame, message->isResponse() ? message : nullptr);
}

void TcpConnection::send(const QByteArray &frame, QSharedPointer<const NetworkMessage> response) {
  TurnCommitGate &gate = TurnCommitGate::current();
  if (!gate.isHolding()) {
    m_outgoing->sendFrame(frame);
    return;
  }
  ++m_outgoing->heldSends;
  gate.send(
      [outgoing = m_outgoing, frame] {
        outgoing->sendFrame(frame);
        outgoing->endHeldSend();
      },
      [outgoing = m_outgoing, frame, response] {
        if (!response.isNull()) {
          outgoing->sendFailedWriteAnswer(frame, *response);
        }
        outgoing->endHeldSend();
      });
}

bool TcpConnection::isSendObserved() const {
  static const QMetaMethod signal =
      QMetaMethod::fromSignal(&TcpConnection::sendToClientWithDeletionRequested);
  return isSignalConnected(signal);
}

qint64 TcpConnection::bytesQueuedForWorker() const { return m_socketWorker->queuedBytes(); }

void TcpConnection::onNetworkMessageCreated(QSharedPointer<NetworkMessage> networkMessage) {
  emit this->networkMessage(*networkMessage, this);
}

void TcpConnection::onDisconnectedFromHost() { emit disconnectedFromHost(this); }

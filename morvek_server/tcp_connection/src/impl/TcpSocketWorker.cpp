#include "impl/TcpSocketWorker.h"

#include <QDebug>
#include <QSslSocket>
#include <QTcpSocket>
#include <limits>
#include <utility>

#include "DataFrame.h"
#include "GreenTimer.h"
#include "SingleShotGreenTimer.h"
#include "UtcClock.h"
#include "core/NetworkMessageWithBoundedBody.h"
#include "handshake_login_logout/HandshakeRequest.h"

namespace tcp_connection_impl {

using client_server_protocol::HandshakeRequest;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

TcpSocketWorker::TcpSocketWorker(QTcpSocket *socket, qint64 pingTimeoutMillis)
    : QObject(nullptr), m_socket(socket), m_pingTimeoutMillis(pingTimeoutMillis) {
  m_statistics.peerAddress = socket->peerAddress();
  m_statistics.startTimeInMillis = currentUtcMillis();
  socket->setParent(this);
}

TcpSocketWorker::~TcpSocketWorker() {
  delete m_socket;
  m_socket = nullptr;
  m_statistics.endTimeInMillis = currentUtcMillis();
  qDebug() << "Destroyed;" << m_statistics.toString();
}

void TcpSocketWorker::start() {
  m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  m_pingTimer = new GreenTimer(this);
  connect(m_pingTimer, &GreenTimer::timeout, this, &TcpSocketWorker::onPingTimeout);
  m_pingTimer->setInterval(m_pingTimeoutMillis);
  m_pingTimer->setSingleShot(true);
  m_pingTimer->start();
  connect(m_socket, &QTcpSocket::readyRead, this, &TcpSocketWorker::onSocketReadyRead);
  connect(m_socket, &QTcpSocket::disconnected, this,
          &TcpSocketWorker::onSocketDisconnectedFromHost);
  // Bytes that came before readyRead was connected.
  singleShotGreenTimer(0, this, &TcpSocketWorker::onSocketReadyRead);
}

void TcpSocketWorker::onSocketReadyRead() {
  m_lastReadTimeInMillis = currentUtcMillis();
  m_pingTimer->start();
  m_statistics.receivedBytes += appendAvailableBytes();
  for (;;) {
    const qsizetype sizeBefore = m_inBuffer.size();
    QByteArray payload;
    {
      const DataFrame frame = DataFrame::readFrom(&m_inBuffer, kMaxDataFramePayloadSize);
      if (frame.isNull()) {
        // A frame dropped for its checksum shortens the buffer: frames behind it are complete.
        if (m_inBuffer.size() < sizeBefore) {
          continue;
        }
        break;
      }
      payload = frame.data();
    }
    // The only reference to the payload goes, so that the body is cut from it without a copy.
    // Logged in, only the protocol's own cap holds, as with NetworkMessage::createFromByteArray.
    const qsizetype maxDecompressedBodySize = m_isLoggedIn
                                                  ? std::numeric_limits<qsizetype>::max()
                                                  : kPreLoginMaxDecompressedBodySize;
    QSharedPointer<NetworkMessage> message(
        client_server_protocol::createNetworkMessageWithBoundedBody(std::move(payload),
                                                                    maxDecompressedBodySize));
    if (message.isNull()) {
      qCritical() << "Cannot create NetworkMessage from DataFrame.";
      continue;
    }
    if (message->type() == NetworkMessageType::HandshakeRequest) {
      const auto *handshake = static_cast<const HandshakeRequest *>(message.data());
      m_isCompressionEnabled.store(
          handshake->networkMessageTypesSupportedByClient().contains(
              NetworkMessageType::NetworkMessageWithCompressedArgsDataMark),
          std::memory_order_relaxed);
    }
    emit networkMessageCreated(message);
  }
  // An idle connection keeps no capacity from its last burst.
  if (m_inBuffer.isEmpty()) {
    m_inBuffer = QByteArray();
  }
}

qint64 TcpSocketWorker::appendAvailableBytes() {
  if (m_inBuffer.isEmpty()) {
    // Taken over as read, without a copy into the buffer.
    m_inBuffer = m_socket->readAll();
    return m_inBuffer.size();
  }
  // Read straight behind the bytes already there; the buffer grows geometrically.
  const qint64 available = m_socket->bytesAvailable();
  if (available <= 0) {
    return 0;
  }
  const qsizetype before = m_inBuffer.size();
  m_inBuffer.resize(before + available);
  const qint64 read = m_socket->read(m_inBuffer.data() + before, available);
  m_inBuffer.resize(before + qMax<qint64>(read, 0));
  return qMax<qint64>(read, 0);
}

qint64 TcpSocketWorker::bytesWaitingForPeer() const {
  qint64 waiting = m_outBuffer.size() + m_socket->bytesToWrite();
  if (const auto *sslSocket = qobject_cast<const QSslSocket *>(m_socket)) {
    waiting += sslSocket->encryptedBytesToWrite();
  }
  return waiting;
}

QString TcpSocketWorker::peerText() const { return m_statistics.peerAddress.toString(); }

bool TcpSocketWorker::takeFrame(const QByteArray &frame) {
  m_queuedBytes.fetch_sub(frame.size(), std::memory_order_relaxed);
  // After an abort the connection is only waiting for its deletion.
  if (!m_socket->isOpen()) {
    return false;
  }
  if (bytesWaitingForPeer() + queuedBytes() + frame.size() > outBufferLimit()) {
    abortForFullOutBuffer();
    return false;
  }
  if (m_outBuffer.isEmpty()) {
    // Shares the frame, which a message to many connections framed once for all of them.
    m_outBuffer = frame;
  } else {
    m_outBuffer.append(frame);
  }
  return !std::exchange(m_isFlushPending, true);
}

void TcpSocketWorker::flushTakenFrames() {
  if (std::exchange(m_isFlushPending, false)) {
    flushOutBuffer();
  }
}

void TcpSocketWorker::abortForFullOutBuffer() {
  if (!m_socket->isOpen()) {
    return;
  }
  // Dropping the frame would leave the client believing it has everything; it reconnects and
  // synchronises again instead.
  qCritical() << "Unable to send networkMessage to client because m_outBuffer is full.";
  m_socket->abort();
  m_inBuffer.clear();
  m_outBuffer.clear();
  m_isFlushPending = false;
}

void TcpSocketWorker::flushOutBuffer() {
  if (m_outBuffer.isEmpty()) {
    return;
  }
  const qint64 written = m_socket->write(m_outBuffer);
  if (written < 0) {
    qCritical() << "QTcpSocket write error; peer:" << peerText();
    return;
  }
  m_statistics.sentBytes += written;
  if (written == m_outBuffer.size()) {
    // Releases the capacity too, so that an idle connection holds nothing here.
    m_outBuffer = QByteArray();
  } else {
    m_outBuffer.remove(0, written);
  }
  if (!m_outBuffer.isEmpty()) {
    qDebug() << "Not all data has been sent to the client. Another flushOutBuffer call will be "
                "made.";
    singleShotGreenTimer(100, this, &TcpSocketWorker::flushOutBuffer);
  }
  m_socket->flush();
}

void TcpSocketWorker::onPingTimeout() {
  qDebug() << "Ping timeout; timeout:" << currentUtcMillis() - m_lastReadTimeInMillis
           << ", peer:" << peerText();
  m_socket->abort();
  m_inBuffer.clear();
  m_outBuffer.clear();
}

void TcpSocketWorker::onSocketDisconnectedFromHost() {
  qDebug() << "Disconnected From Host; peer:" << peerText();
  emit disconnectedFromHost();
}

}  // namespace tcp_connection_impl

#include "impl/TcpSocketWorker.h"

#include <QDebug>
#include <QSslSocket>
#include <QTcpSocket>
#include <limits>
#include <utility>

#include "DataFrame.h"
#include "GreenTimer.h"
#include "LogFloodLimit.h"
#include "MonotonicClock.h"
#include "SingleShotGreenTimer.h"
#include "UtcClock.h"
#include "core/NetworkMessageWithBoundedBody.h"
#include "handshake_login_logout/HandshakeRequest.h"

namespace tcp_connection_impl {

namespace {

// A peer makes these happen at will (bytes that are no message, a socket it stops reading), on
// every worker thread at once; each kind is logged once a spell.
LogFloodLimit g_noMessageLog;
LogFloodLimit g_fullOutBufferLog;
LogFloodLimit g_writeErrorLog;
LogFloodLimit g_partialWriteLog;

}  // namespace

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
  // A peer that went while the socket was on its way here was seen before anything listened;
  // its frames are read first, then it is gone.
  if (m_socket->state() == QAbstractSocket::UnconnectedState) {
    singleShotGreenTimer(0, this, &TcpSocketWorker::onSocketDisconnectedFromHost);
  }
}

void TcpSocketWorker::onSocketReadyRead() {
  m_lastReadTimeInMillis = currentMonotonicMillis();
  m_pingTimer->start();
  // A read stops at the end of the frame it fills; the bytes behind it come in the next turn.
  for (qint64 read = appendAvailableBytes(); read > 0; read = appendAvailableBytes()) {
    m_statistics.receivedBytes += read;
    emitBufferedMessages();
  }
  // An idle connection keeps no capacity from its last burst.
  if (m_inBuffer.isEmpty()) {
    m_inBuffer = QByteArray();
  }
}

void TcpSocketWorker::emitBufferedMessages() {
  for (;;) {
    const qsizetype sizeBefore = m_inBuffer.size();
    QByteArray payload;
    {
      const DataFrame frame =
          DataFrame::readFrom(&m_inBuffer, kMaxDataFramePayloadSize, &m_inBufferChecksum);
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
      if (const LogFloodLimit::Admission admission = g_noMessageLog.admit()) {
        qCritical() << "Cannot create NetworkMessage from DataFrame." << admission;
      }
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
}

qsizetype TcpSocketWorker::announcedFrameSize() const {
  if (m_inBuffer.size() >= DataFrame::kHeaderSize) {
    return DataFrame::announcedFrameSize(m_inBuffer, kMaxDataFramePayloadSize);
  }
  if (!m_inBuffer.isEmpty()) {
    return -1;
  }
  char header[DataFrame::kHeaderSize];
  const qint64 peeked = m_socket->peek(header, DataFrame::kHeaderSize);
  return DataFrame::announcedFrameSize(QByteArrayView(header, qMax<qint64>(peeked, 0)),
                                       kMaxDataFramePayloadSize);
}

qint64 TcpSocketWorker::appendAvailableBytes() {
  const qint64 available = m_socket->bytesAvailable();
  if (available <= 0) {
    return 0;
  }
  const qsizetype before = m_inBuffer.size();
  qint64 wanted = available;
  const qsizetype frameSize = announcedFrameSize();
  // Before login a peer that has shown no password gets no large reservation for a header.
  const qsizetype maxReservedFrameSize = m_isLoggedIn.load(std::memory_order_relaxed)
                                             ? DataFrame::kHeaderSize + kMaxDataFramePayloadSize
                                             : kPreLoginMaxReservedFrameSize;
  if (frameSize > before && frameSize <= maxReservedFrameSize &&
      (before > 0 || frameSize > available)) {
    // A frame that comes in many reads gets one buffer of its own size, filled up to its end:
    // nothing is copied into ever larger buffers, and the allocator sees the same request for
    // the same frame whatever it did before.
    m_inBuffer.reserve(frameSize);
    wanted = qMin<qint64>(available, frameSize - before);
  } else if (before == 0) {
    // Taken over as read, without a copy into the buffer.
    m_inBuffer = m_socket->readAll();
    wanted = 0;
  }
  if (wanted > 0) {
    // Read straight behind the bytes already there; without a reservation the buffer grows
    // geometrically.
    m_inBuffer.resize(before + wanted);
    const qint64 read = m_socket->read(m_inBuffer.data() + before, wanted);
    m_inBuffer.resize(before + qMax<qint64>(read, 0));
  }
  // While the new bytes are still in the cache, and so that the frame's last read has the
  // least left to do.
  m_inBufferChecksum.update(m_inBuffer, kMaxDataFramePayloadSize);
  return m_inBuffer.size() - before;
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
  if (const LogFloodLimit::Admission admission = g_fullOutBufferLog.admit()) {
    qCritical() << "Unable to send networkMessage to client because m_outBuffer is full."
                << admission;
  }
  abortAndDiscardBuffers();
  m_isFlushPending = false;
}

void TcpSocketWorker::abortAndDiscardBuffers() {
  m_socket->abort();
  m_inBuffer.clear();
  m_inBufferChecksum.reset();
  m_outBuffer.clear();
}

void TcpSocketWorker::flushOutBuffer() {
  if (m_outBuffer.isEmpty()) {
    return;
  }
  const qint64 written = m_socket->write(m_outBuffer);
  if (written < 0) {
    if (const LogFloodLimit::Admission admission = g_writeErrorLog.admit()) {
      qCritical() << "QTcpSocket write error; peer:" << peerText() << admission;
    }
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
    if (const LogFloodLimit::Admission admission = g_partialWriteLog.admit()) {
      qDebug() << "Not all data has been sent to the client. Another flushOutBuffer call will be "
                  "made."
               << admission;
    }
    singleShotGreenTimer(100, this, &TcpSocketWorker::flushOutBuffer);
  }
  m_socket->flush();
}

void TcpSocketWorker::onPingTimeout() {
  qDebug() << "Ping timeout; timeout:" << currentMonotonicMillis() - m_lastReadTimeInMillis
           << ", peer:" << peerText();
  abortAndDiscardBuffers();
}

void TcpSocketWorker::onSocketDisconnectedFromHost() {
  qDebug() << "Disconnected From Host; peer:" << peerText();
  emit disconnectedFromHost();
}

}  // namespace tcp_connection_impl

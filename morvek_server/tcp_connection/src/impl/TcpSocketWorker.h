#pragma once

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>
#include <QtGlobal>
#include <atomic>

#include "DataFrame.h"
#include "core/NetworkMessage.h"
#include "impl/TcpSocketStatistics.h"

class GreenTimer;
class QTcpSocket;

namespace tcp_connection_impl {

// The byte side of one native connection: owns the socket, cuts frames out of the incoming
// stream, frames and buffers outgoing messages and drops a silent client. Everything here runs
// on the thread the worker lives on.
class TcpSocketWorker : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMaxDataFramePayloadSize = 0x800000;
  // Counts everything still waiting for the peer, Qt's own socket buffers included.
  static constexpr qint64 kMaxOutBufferSize = 0x2800000;
  // Before login a connection gets far less: the pre-login messages are small, and a peer that
  // has shown no password must not make the server hold much for it.
  static constexpr qint64 kPreLoginMaxOutBufferSize = 1024 * 1024;
  static constexpr qsizetype kPreLoginMaxDecompressedBodySize = 1024 * 1024;
  // The largest frame, header included, whose announced size is reserved before login.
  static constexpr qsizetype kPreLoginMaxReservedFrameSize = 1024 * 1024;

  // Takes the socket over as a child; nothing is read before start().
  TcpSocketWorker(QTcpSocket *socket, qint64 pingTimeoutMillis);
  ~TcpSocketWorker() override;

  // Runs once on the worker's thread.
  void start();

  // The connection side frames its messages and counts the bytes it has queued here; takeFrame
  // takes one of them over into the out buffer, and true when the buffer waits for
  // flushTakenFrames. Past the limit, counting what is still queued, the connection is aborted.
  void addQueuedBytes(qint64 bytes) { m_queuedBytes.fetch_add(bytes, std::memory_order_relaxed); }
  qint64 queuedBytes() const { return m_queuedBytes.load(std::memory_order_relaxed); }
  bool takeFrame(const QByteArray &frame);
  void flushTakenFrames();
  // The connection refused a frame because its queue alone passed the limit.
  void abortForFullOutBuffer();
  void onPingTimeout();
  // The connection belongs to a session from now on: the full limits apply. Any thread.
  void onLoggedIn() { m_isLoggedIn.store(true, std::memory_order_relaxed); }
  qint64 outBufferLimit() const {
    return m_isLoggedIn.load(std::memory_order_relaxed) ? kMaxOutBufferSize
                                                        : kPreLoginMaxOutBufferSize;
  }

  // Any thread: the connection frames its messages with it.
  bool isCompressionEnabled() const {
    return m_isCompressionEnabled.load(std::memory_order_relaxed);
  }
  qsizetype inBufferSize() const { return m_inBuffer.size(); }
  qsizetype outBufferSize() const { return m_outBuffer.size(); }
  const TcpSocketStatistics &statistics() const { return m_statistics; }

 signals:
  void networkMessageCreated(QSharedPointer<client_server_protocol::NetworkMessage> message);
  void disconnectedFromHost();

 private slots:
  void onSocketReadyRead();
  void flushOutBuffer();
  void onSocketDisconnectedFromHost();

 private:
  // Moves what the socket holds to the end of m_inBuffer, but not past the end of a frame
  // announced at its front that fits the reservation limit; returns the number of bytes.
  qint64 appendAvailableBytes();
  // Size of the frame whose header starts m_inBuffer, or the socket's bytes when the buffer is
  // empty; -1 when no whole valid header is there.
  qsizetype announcedFrameSize() const;
  // Cuts the whole frames at the front of m_inBuffer and emits their messages.
  void emitBufferedMessages();
  // Ends the connection at once; nothing read or waiting to be sent is kept.
  void abortAndDiscardBuffers();
  qint64 bytesWaitingForPeer() const;
  QString peerText() const;

  QTcpSocket *m_socket;
  TcpSocketStatistics m_statistics;
  // Written here before the handshake that sets it is emitted, read by the connection after it
  // has received that handshake.
  std::atomic<bool> m_isCompressionEnabled = false;
  std::atomic<bool> m_isLoggedIn = false;
  std::atomic<qint64> m_queuedBytes = 0;
  bool m_isFlushPending = false;
  QByteArray m_inBuffer;
  // Of the frame at the front of m_inBuffer; reset by every read of a frame or clear.
  DataFrame::PayloadChecksum m_inBufferChecksum;
  QByteArray m_outBuffer;
  GreenTimer *m_pingTimer = nullptr;
  qint64 m_lastReadTimeInMillis = 0;
  qint64 m_pingTimeoutMillis;
};

}  // namespace tcp_connection_impl

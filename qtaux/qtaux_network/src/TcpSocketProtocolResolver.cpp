#include "TcpSocketProtocolResolver.h"

#include <QTimer>

#include "GreenTimer.h"

namespace {

constexpr qsizetype kSniffSize = 8;
constexpr char kDataFrameSignature[] = "QORMADF:";
// A GET is given up on once this much is buffered without a decision.
constexpr qsizetype kUpgradeSearchLimit = 32769;

constexpr const char *kHttpMethods[] = {"GET",     "HEAD",    "POST",  "PUT",  "DELETE",
                                        "CONNECT", "OPTIONS", "TRACE", "PATCH"};

}  // namespace

TcpSocketProtocolResolver::TcpSocketProtocolResolver(QTcpSocket *socket, QObject *parent,
                                                     qint64 timeoutMillis)
    : QObject(parent), m_socket(socket) {
  if (tryResolveProtocol()) {
    return;
  }
  connect(socket, &QObject::destroyed, this, &QObject::deleteLater);
  connect(socket, &QAbstractSocket::disconnected, this, &QObject::deleteLater);
  connect(socket, &QIODevice::readyRead, this, &TcpSocketProtocolResolver::tryResolveProtocol);
  auto *timer = new GreenTimer(this);
  timer->setSingleShot(true);
  timer->setInterval(timeoutMillis);
  connect(timer, &GreenTimer::timeout, this, [this, timer] {
    deleteLater();
    timer->deleteLater();
  });
  timer->start();
}

TcpSocketProtocolResolver::~TcpSocketProtocolResolver() {
  if (QTcpSocket *socket = m_socket.data()) {
    socket->disconnect(this);
    delete socket;
  }
}

QTcpSocket *TcpSocketProtocolResolver::takeSocket() {
  QTcpSocket *socket = m_socket.data();
  m_socket.clear();
  return socket;
}

bool TcpSocketProtocolResolver::tryResolveProtocol() {
  if (m_protocol != Undefined) {
    return true;
  }
  QTcpSocket *socket = m_socket.data();
  if (socket == nullptr || socket->state() != QAbstractSocket::ConnectedState) {
    deleteLater();
    return true;
  }
  m_protocol = sniffProtocol(socket);
  if (m_protocol == Undefined) {
    return false;
  }
  socket->disconnect(this);
  // Queued, so that a listener connecting after the constructor still receives it.
  QTimer::singleShot(0, this, &TcpSocketProtocolResolver::resolved);
  return true;
}

TcpSocketProtocolResolver::Protocol TcpSocketProtocolResolver::sniffProtocol(QTcpSocket *socket) {
  const QByteArray head = socket->peek(kSniffSize);
  if (head.size() < kSniffSize) {
    return Undefined;
  }
  // A TLS handshake record holding a ClientHello.
  if (head.at(0) == 0x16 && head.at(5) == 0x01) {
    return SslHandshake;
  }
  if (head == QByteArrayView(kDataFrameSignature, kSniffSize)) {
    return DataFrame;
  }
  if (head.startsWith("GET")) {
    return detectWebSocketUpgrade(socket);
  }
  for (const char *method : kHttpMethods) {
    if (head.startsWith(method)) {
      return Http;
    }
  }
  return Unknown;
}

TcpSocketProtocolResolver::Protocol TcpSocketProtocolResolver::detectWebSocketUpgrade(
    QTcpSocket *socket) {
  if (!socket->canReadLine()) {
    return Undefined;
  }
  const QByteArray bytes = socket->peek(socket->bytesAvailable());
  bool hasUpgradeHeader = false;
  bool hasConnectionHeader = false;
  qsizetype lineStart = 0;
  for (;;) {
    const qsizetype lineEnd = bytes.indexOf('\n', lineStart);
    if (lineEnd < 0) {
      break;
    }
    const QByteArrayView line(bytes.constData() + lineStart, lineEnd + 1 - lineStart);
    lineStart = lineEnd + 1;
    if (line == QByteArrayView("Upgrade: websocket\r\n")) {
      hasUpgradeHeader = true;
    } else if (line == QByteArrayView("Connection: Upgrade\r\n")) {
      hasConnectionHeader = true;
    } else if (line == QByteArrayView("\r\n")) {
      return Http;
    }
    if (hasUpgradeHeader && hasConnectionHeader) {
      return WebSocket;
    }
  }
  return bytes.size() < kUpgradeSearchLimit ? Undefined : Unknown;
}

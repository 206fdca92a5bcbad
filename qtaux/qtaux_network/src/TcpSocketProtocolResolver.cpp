/*
 * Classifies a new TCP connection by peeking at its buffered bytes, so that whoever takes the
 * socket still reads them from the start. The constructor makes one attempt; if that decides
 * nothing, each readyRead repeats it. Eight bytes settle everything but a GET, which goes on to a
 * scan of its header lines that resumes where it stopped. The scan's offset counts from the first
 * peeked byte, so nothing may read from the socket before the decision.
 */
#include "TcpSocketProtocolResolver.h"

#include <QTimer>

#include "GreenTimer.h"

namespace {

// Long enough for the data frame signature, the longest method names (CONNECT and OPTIONS, 7
// letters) and byte 5 of a TLS record.
constexpr qsizetype kSniffSize = 8;
constexpr char kDataFrameSignature[] = "QORMADF:";

constexpr const char *kHttpMethods[] = {"GET",     "HEAD",    "POST",  "PUT",  "DELETE",
                                        "CONNECT", "OPTIONS", "TRACE", "PATCH"};

bool isOptionalWhitespace(char c) { return c == ' ' || c == '\t'; }

QByteArrayView trimmed(QByteArrayView text) {
  while (!text.isEmpty() && isOptionalWhitespace(text.front())) {
    text = text.sliced(1);
  }
  while (!text.isEmpty() && isOptionalWhitespace(text.back())) {
    text.chop(1);
  }
  return text;
}

bool equalsIgnoringCase(QByteArrayView text, QByteArrayView lowerCase) {
  return text.compare(lowerCase, Qt::CaseInsensitive) == 0;
}

// For "keep-alive, Upgrade" the first pass compares "keep-alive", the second " Upgrade" with its
// blank trimmed, which matches.
bool listsToken(QByteArrayView list, QByteArrayView lowerCaseToken) {
  for (;;) {
    const qsizetype comma = list.indexOf(',');
    if (equalsIgnoringCase(trimmed(comma < 0 ? list : list.first(comma)), lowerCaseToken)) {
      return true;
    }
    if (comma < 0) {
      return false;
    }
    list = list.sliced(comma + 1);
  }
}

}  // namespace

TcpSocketProtocolResolver::TcpSocketProtocolResolver(QTcpSocket *socket, QObject *parent,
                                                     qint64 timeoutMillis)
    : QObject(parent), m_socket(socket) {
  // A peer that never ends its first line cannot make the server buffer more than a decision
  // needs; the rest waits in the kernel.
  socket->setReadBufferSize(upgradeSearchLimit);
  m_isConstructing = true;
  const bool isDone = tryResolveProtocol();
  m_isConstructing = false;
  if (isDone) {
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
    // Cut off first: deleting the socket emits destroyed, which would otherwise call deleteLater
    // on this half-destroyed object.
    socket->disconnect(this);
    delete socket;
  }
}

QTcpSocket *TcpSocketProtocolResolver::takeSocket() {
  QTcpSocket *socket = m_socket.data();
  m_socket.clear();
  if (socket != nullptr) {
    socket->setReadBufferSize(0);
  }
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
  const QByteArray head = socket->peek(kSniffSize);
  // Only a GET needs more than its first bytes.
  m_protocol = resolveProtocol(
      head.startsWith("GET") ? socket->peek(socket->bytesAvailable()) : head, &m_upgradeScan);
  if (m_protocol == Undefined) {
    return false;
  }
  // Before the signal, because a receiver may take the socket, whose later events must no longer
  // reach the resolver.
  socket->disconnect(this);
  if (m_isConstructing) {
    // Queued, so that a listener connecting after the constructor still receives it.
    QTimer::singleShot(0, this, &TcpSocketProtocolResolver::resolved);
  } else {
    // At once: in a crowd, a turn of the event loop waits for every other ready socket.
    emit resolved();
  }
  return true;
}

TcpSocketProtocolResolver::Protocol TcpSocketProtocolResolver::resolveProtocol(
    QByteArrayView buffered, UpgradeScan *scan) {
  const Protocol sniffed = sniffProtocol(buffered);
  // With 8 bytes there, Undefined can only mean a GET, so nothing else reaches the header scan.
  if (sniffed != Undefined || buffered.size() < kSniffSize) {
    return sniffed;
  }
  return detectWebSocketUpgrade(buffered, scan);
}

TcpSocketProtocolResolver::Protocol TcpSocketProtocolResolver::sniffProtocol(
    QByteArrayView head) {
  if (head.size() < kSniffSize) {
    return Undefined;
  }
  // A TLS handshake record holding a ClientHello.
  if (head.at(0) == 0x16 && head.at(5) == 0x01) {
    return SslHandshake;
  }
  if (head.first(kSniffSize) == QByteArrayView(kDataFrameSignature, kSniffSize)) {
    return DataFrame;
  }
  // The upgrade search decides a GET.
  if (head.startsWith("GET")) {
    return Undefined;
  }
  for (const char *method : kHttpMethods) {
    if (head.startsWith(method)) {
      return Http;
    }
  }
  return Unknown;
}

TcpSocketProtocolResolver::Protocol TcpSocketProtocolResolver::detectWebSocketUpgrade(
    QByteArrayView bytes, UpgradeScan *scan) {
  for (;;) {
    const qsizetype lineStart = scan->nextLineStart;
    const qsizetype lineEnd = bytes.indexOf('\n', lineStart);
    // An unfinished line leaves nextLineStart alone. After "GET / HTTP/1.1\r\nUpg" it is 16, and
    // the next call reads the Upgrade line whole from there.
    if (lineEnd < 0) {
      break;
    }
    scan->nextLineStart = lineEnd + 1;
    // The first test also keeps the index from going below 0. A bare line feed is skipped, so it
    // cannot end the header block.
    if (lineEnd == lineStart || bytes.at(lineEnd - 1) != '\r') {
      continue;
    }
    const QByteArrayView line = bytes.sliced(lineStart, lineEnd - 1 - lineStart);
    // The whole header block is awaited, so that the hand-shake can be checked before it is
    // handed over.
    if (line.isEmpty()) {
      return scan->hasUpgradeHeader && scan->hasConnectionHeader ? WebSocket : Http;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon > 0) {
      const QByteArrayView name = line.first(colon);
      const QByteArrayView value = line.sliced(colon + 1);
      if (equalsIgnoringCase(name, "upgrade") && equalsIgnoringCase(trimmed(value), "websocket")) {
        scan->hasUpgradeHeader = true;
      } else if (equalsIgnoringCase(name, "connection") && listsToken(value, "upgrade")) {
        scan->hasConnectionHeader = true;
      }
    }
  }
  // The limit equals the socket's read buffer size: once that is full, no more bytes come in and
  // waiting on would be pointless.
  return bytes.size() < upgradeSearchLimit ? Undefined : Unknown;
}

/*
 * Sends one response at a time over a socket, paced by the socket's own notifications.
 * writeResponse adopts the context, prepares both readers and writes the first chunk; each later
 * chunk is written from onBytesWritten. When both readers are drained and the socket holds nothing
 * more, release() drops the response's objects and finished tells whether the connection may stay
 * open.
 */
#include "impl/HttpResponseStreamWriter.h"

#include <QSslSocket>

#include "HttpHeaders.h"
#include "HttpRequest.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "impl/HttpResponseBodyReader.h"
#include "impl/HttpResponseHeadersReader.h"

namespace http_server_core_impl {
namespace {

QSslSocket *encryptedSocket(QIODevice *device) {
  auto *socket = qobject_cast<QSslSocket *>(device);
  return socket != nullptr && socket->isEncrypted() ? socket : nullptr;
}

}  // namespace

HttpResponseStreamWriter::HttpResponseStreamWriter(QIODevice *socket, QObject *parent)
    : QObject(parent), m_socket(socket) {}

void HttpResponseStreamWriter::release() {
  if (!m_context.isNull()) {
    // Deleted later, since this also runs inside a slot called by the socket.
    m_context->deleteLater();
    m_context = nullptr;
  }
  if (m_headersReader != nullptr) {
    m_headersReader->deleteLater();
    m_headersReader = nullptr;
  }
  if (m_bodyReader != nullptr) {
    m_bodyReader->deleteLater();
    m_bodyReader = nullptr;
  }
  disconnect(m_bytesWrittenConnection);
}

bool HttpResponseStreamWriter::writeResponse(HttpRequestContext *context) {
  // Here the context stays with the caller; after the adoption below, a false return leaves it
  // with the writer.
  if (m_socket.isNull()) {
    return false;
  }
  release();
  // Every socket is a QSslSocket, so only its mode tells which notification carries the bytes
  // that actually leave it.
  if (QSslSocket *socket = encryptedSocket(m_socket)) {
    m_bytesWrittenConnection = connect(socket, &QSslSocket::encryptedBytesWritten, this,
                                       &HttpResponseStreamWriter::onBytesWritten);
  } else {
    m_bytesWrittenConnection = connect(m_socket, &QIODevice::bytesWritten, this,
                                       &HttpResponseStreamWriter::onBytesWritten);
  }
  context->setParent(this);
  m_context = context;
  // Comes before the headers reader, because it sets the status and length that the header block
  // copies.
  m_bodyReader = HttpResponseBodyReader::create(context, this);
  if (m_bodyReader == nullptr) {
    return false;
  }
  // The peer is told of a close that the keep-alive decision will make.
  if (!keepAlive()) {
    setHttpHeader(context->response()->headers(), QStringLiteral("Connection"), QStringLiteral("close"));
  }
  m_headersReader = new HttpResponseHeadersReader(this);
  if (!m_headersReader->init(context->response())) {
    return false;
  }
  // This first write starts the chain: the bytes it sends raise the notification that calls for
  // the next chunk.
  return write() >= 0;
}

qint64 HttpResponseStreamWriter::waitingBytes() const {
  qint64 waiting = m_socket->bytesToWrite();
  if (QSslSocket *socket = encryptedSocket(m_socket)) {
    waiting += socket->encryptedBytesToWrite();
  }
  return waiting;
}

qint64 HttpResponseStreamWriter::write() {
  if (m_socket.isNull() || m_context.isNull() || m_headersReader == nullptr || m_bodyReader == nullptr) {
    return -1;
  }
  qint64 total = 0;
  if (!m_headersReader->atEnd()) {
    const qint64 written = m_headersReader->writeTo(m_socket, kHeaderChunk);
    if (written < 0) {
      return -1;
    }
    total += written;
    // Body bytes must not overtake the rest of the header block.
    if (!m_headersReader->atEnd()) {
      return total;
    }
  }
  // The socket buffers without limit, so a slow peer would otherwise pull the whole body into
  // memory. A later notification tries again.
  if (waitingBytes() > kMaxWaitingBytes) {
    return total;
  }
  const qint64 written = m_bodyReader->writeTo(m_socket, kBodyChunk);
  return written < 0 ? -1 : total + written;
}

bool HttpResponseStreamWriter::keepAlive() const {
  const QString requested = findHttpHeaderConnection(m_context->request()->headers());
  const QString answered = findHttpHeaderConnection(m_context->response()->headers());
  // The client has to ask for keep-alive; a request that does not name it gets its connection
  // closed.
  return requested.contains(QLatin1StringView("Keep-Alive"), Qt::CaseInsensitive) &&
         !answered.contains(QLatin1StringView("Close"), Qt::CaseInsensitive);
}

void HttpResponseStreamWriter::onBytesWritten(qint64 bytes) {
  Q_UNUSED(bytes);
  if (m_headersReader == nullptr) {
    return;
  }
  const qint64 written = write();
  if (written < 0) {
    emit error();
    return;
  }
  if (!m_headersReader->atEnd() || !m_bodyReader->atEnd()) {
    return;
  }
  // Bytes just written or still queued will raise another notification, so the end is declared
  // only in a round that writes nothing.
  if (waitingBytes() > 0 || written > 0) {
    return;
  }
  // Asked before release(), which clears the context it reads.
  const bool keepAliveConnection = keepAlive();
  release();
  emit finished(keepAliveConnection);
}

}  // namespace http_server_core_impl

/*
 * Drives one connection through a chain of stages: m_contentReader is the stage in progress and
 * m_request the request being filled. Each readyRead feeds the current stage; when it completes,
 * onTcpSocketReadyRead moves its result into the request and installs the next reader. After a
 * body or a failure, startNewRequest puts a fresh request and a request line reader in place
 * before the signal goes out. Ownership shows in the parent: a request dropped without one is
 * deleted here, an adopted one is left to its parent.
 */
#include "impl/HttpRequestStreamReader.h"

#include <QAbstractSocket>
#include <QTimer>

#include "HttpHeaders.h"
#include "impl/HttpContentDefinedSizeBodyReader.h"
#include "impl/HttpContentHeadersReader.h"
#include "impl/HttpContentMultipartFormBodyReader.h"
#include "impl/HttpContentRequestLineReader.h"
#include "impl/HttpRequestMultipartRawBody.h"
#include "impl/HttpRequestRawBody.h"

namespace http_server_core_impl {
namespace {

// With another method, such as GET, a multipart form takes the raw path in createBodyReader and is
// collected in memory by its declared length.
bool methodTakesMultipartBody(HttpRequestMethod method) {
  switch (method.value()) {
    case HttpRequestMethod::Post:
    case HttpRequestMethod::Put:
    case HttpRequestMethod::Delete:
    case HttpRequestMethod::Patch:
      return true;
    default:
      return false;
  }
}

}  // namespace

HttpRequestStreamReader::HttpRequestStreamReader(QIODevice *socket, QObject *parent,
                                                 const QString &temporaryDirectory)
    : QObject(parent), m_socket(socket), m_temporaryDirectory(temporaryDirectory) {
  startNewRequest();
  connect(m_socket, &QIODevice::readyRead, this, &HttpRequestStreamReader::onTcpSocketReadyRead);
  // Bytes that arrived before the connect raise no new signal. The zero timer reads them from the
  // event loop, after the creator has had time to connect to the signals.
  if (m_socket->bytesAvailable() > 0) {
    QTimer::singleShot(0, this, &HttpRequestStreamReader::onTcpSocketReadyRead);
  }
}

HttpRequestStreamReader::~HttpRequestStreamReader() {
  dropCurrentRequest();
}

void HttpRequestStreamReader::dropCurrentRequest() {
  // A body reader works on a body that the request owns, so the reader goes first.
  m_contentReader.reset();
  if (!m_request.isNull() && m_request->parent() == nullptr) {
    m_request->deleteLater();
  }
  m_request.clear();
}

void HttpRequestStreamReader::startNewRequest() {
  dropCurrentRequest();
  m_request = new HttpRequestImpl(m_socket);
  m_contentReader = std::make_unique<HttpContentRequestLineReader>();
}

std::unique_ptr<HttpContentAbstractReader> HttpRequestStreamReader::createBodyReader() {
  const QList<HttpNameValuePair> &headers = m_request->headers();
  if (methodTakesMultipartBody(m_request->method()) && isHttpMultipartFormData(headers)) {
    if (auto *socket = qobject_cast<QAbstractSocket *>(m_socket)) {
      // Once this much is buffered Qt stops reading from the socket, so TCP slows a sender that is
      // faster than the disk instead of memory filling up.
      socket->setReadBufferSize(kMultipartReadBufferSize);
    }
    auto *body = new HttpRequestMultipartRawBody(
        MultipartDelimiters(findHttpMultipartBoundary(headers)), m_request, m_temporaryDirectory);
    m_request->setBody(body);
    return std::make_unique<HttpContentMultipartFormBodyReader>(body);
  }
  const qint64 contentLength = findHttpHeaderContentLength(headers);
  qint64 bodySize = contentLength;
  if (contentLength == -1) {
    // Neither a length nor a transfer coding: no body, whatever the type says.
    bodySize = 0;
  } else if (contentLength < -1 || contentLength > kMaxRawBodySize) {
    // 209715200 bytes still pass, 209715201 do not. The caller turns the null into a failure of
    // the request.
    return nullptr;
  }
  // Every method honours its declared length, so body bytes are never taken for the next
  // request (which a proxy in front would not see as one).
  auto *body = new HttpRequestRawBody(bodySize, m_request);
  m_request->setBody(body);
  return std::make_unique<HttpContentDefinedSizeBodyReader>(body);
}

void HttpRequestStreamReader::fail(quint8 code) {
  // Otherwise the rest of the failed request would be read as the next request line.
  m_socket->skip(m_socket->bytesAvailable());
  if (code == kHttpReadNotStored) {
    failNotStored();
    return;
  }
  startNewRequest();
  if (code == kHttpReadBadRequest) {
    emit badRequest();
  } else {
    emit error();
  }
}

void HttpRequestStreamReader::failNotStored() {
  QPointer<HttpRequestImpl> request(m_request.data());
  // The part being written goes with its reader, the finished ones with the body's list.
  m_contentReader.reset();
  if (auto *body = request.isNull() ? nullptr
                                    : qobject_cast<HttpRequestMultipartRawBody *>(request->body())) {
    body->dropParts();
  }
  // Cleared first, or startNewRequest would schedule the deletion of the request that
  // bodyNotStored is about to hand out.
  m_request.clear();
  startNewRequest();
  if (request.isNull()) {
    emit error();
    return;
  }
  emit bodyNotStored(request);
  if (!request.isNull() && request->parent() == nullptr) {
    request->deleteLater();
  }
}

void HttpRequestStreamReader::onTcpSocketReadyRead() {
  if (!m_contentReader) {
    return;
  }
  if (const quint8 code = m_contentReader->read(m_socket); code != kHttpReadOk) {
    fail(code);
    return;
  }
  for (;;) {
    if (!m_contentReader->isComplete()) {
      return;
    }
    switch (m_contentReader->type()) {
      case HttpContentAbstractReader::RequestLine: {
        // Points into the reader that is replaced below, so its values must be copied out before
        // that.
        const auto *line = static_cast<HttpContentRequestLineReader *>(m_contentReader.get());
        m_request->setMethod(line->method());
        m_request->setTarget(line->target());
        m_request->setVersion(line->version());
        m_contentReader = std::make_unique<HttpContentHeadersReader>();
        // The header bytes may already be buffered and raise no further readyRead, so they are
        // read at once.
        if (const quint8 code = m_contentReader->read(m_socket); code != kHttpReadOk) {
          fail(code);
          return;
        }
        break;
      }
      case HttpContentAbstractReader::Headers: {
        m_request->setHeaders(static_cast<HttpContentHeadersReader *>(m_contentReader.get())->headers());
        m_contentReader.reset();
        // No transfer coding is read, so where such a body ends is unknown.
        if (hasHttpHeader(m_request->headers(), QStringLiteral("Transfer-Encoding"))) {
          fail(kHttpReadBadRequest);
          return;
        }
        m_contentReader = createBodyReader();
        if (!m_contentReader) {
          fail(kHttpReadMalformed);
          return;
        }
        // The nested call below may replace m_request. Afterwards an unfinished body leaves it
        // equal to this pointer, a finished one leaves a new request but a complete body, and a
        // failed one leaves neither. Dropping uses deleteLater, so the pointer can still be asked.
        HttpRequestImpl *request = m_request;
        QPointer<HttpRequestStreamReader> guard(this);
        // Reads the body bytes already buffered, which may complete the request.
        onTcpSocketReadyRead();
        if (guard.isNull()) {
          return;
        }
        // A request whose body failed has been dropped and must not be announced.
        if (request == m_request.data() || request->body()->isComplete()) {
          emit httpRequestReady(request);
        }
        return;
      }
      default: {
        HttpRequestImpl *request = m_request;
        // Let go before startNewRequest, which would otherwise drop the finished request if nobody
        // has adopted it yet.
        m_request.clear();
        QPointer<HttpRequestImpl> finished(request);
        startNewRequest();
        QPointer<HttpRequestStreamReader> guard(this);
        if (!finished.isNull()) {
          emit finished->body()->readyRead();
        }
        if (guard.isNull()) {
          return;
        }
        // Bytes of a following request raise no new signal. Reading them through the event loop
        // also lets an outer call emit httpRequestReady for this request before the next one
        // starts.
        if (m_socket->bytesAvailable() > 0) {
          QTimer::singleShot(0, this, &HttpRequestStreamReader::onTcpSocketReadyRead);
        }
        return;
      }
    }
  }
}

}  // namespace http_server_core_impl

/*
 * Drives a connection through signal handlers around one socket, one request reader and one
 * response writer. A request becomes a context queued in m_pending; once its response is ready and
 * TurnCommitGate does not hold it back, writeNextResponse() can start it from the head of the
 * queue, and the writer's finished signal leads to the next. A single-shot timer bounds the idle,
 * header and body waits in turn. Errors and time-outs drop the queue and close the socket, while a
 * refused request gets a plain 400 and an unstored body an answer with a lingering close.
 */
#include "impl/ServerSocketHandler.h"

#include <QDebug>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>

#include <sys/socket.h>

#include "HttpRequest.h"
#include "HttpRequestBody.h"
#include "HttpRequestContext.h"
#include "HttpHeaders.h"
#include "HttpResponse.h"
#include "HttpServer.h"
#include "LogFloodLimit.h"
#include "TurnCommitGate.h"
#include "impl/HttpRequestStreamReader.h"
#include "impl/HttpResponseStreamWriter.h"

namespace http_server_core_impl {

namespace {

// Any peer can make these happen as often as it connects; each kind is logged once a spell.
LogFloodLimit g_idleLog;
LogFloodLimit g_headerTimeoutLog;
LogFloodLimit g_bodyTimeoutLog;
LogFloodLimit g_readerErrorLog;
LogFloodLimit g_writerErrorLog;

}  // namespace

ServerSocketHandler::ServerSocketHandler(QTcpSocket *socket, HttpServer *server)
    : QObject(nullptr),
      m_server(server),
      m_socket(socket),
      m_reader(new HttpRequestStreamReader(socket, this, server->multipartTemporaryDirectory())),
      m_writer(new HttpResponseStreamWriter(socket, this)),
      m_waitTimer(new QTimer(this)) {
  m_socket->setParent(this);
  m_waitTimer->setSingleShot(true);
  connect(m_waitTimer, &QTimer::timeout, this, &ServerSocketHandler::onWaitTimeout);
  connect(m_socket, &QIODevice::readyRead, this, &ServerSocketHandler::onSocketReadyRead);
  startIdleWait();
  // Bytes that came with the hand-over belong to the first request.
  if (m_socket->bytesAvailable() > 0) {
    onSocketReadyRead();
  }
  connect(m_socket, &QTcpSocket::disconnected, this, &ServerSocketHandler::onTcpSocketDisconnected);
  connect(m_reader, &HttpRequestStreamReader::httpRequestReady, this,
          &ServerSocketHandler::onHttpRequestStreamReaderHttpRequestReady);
  connect(m_writer, &HttpResponseStreamWriter::finished, this,
          &ServerSocketHandler::onHttpResponseStreamWriterFinished);
  connect(m_reader, &HttpRequestStreamReader::error, this,
          &ServerSocketHandler::onHttpRequestStreamReaderError);
  connect(m_reader, &HttpRequestStreamReader::badRequest, this,
          &ServerSocketHandler::onHttpRequestStreamReaderBadRequest);
  connect(m_reader, &HttpRequestStreamReader::bodyNotStored, this,
          &ServerSocketHandler::onRequestBodyNotStored);
  connect(m_writer, &HttpResponseStreamWriter::error, this,
          &ServerSocketHandler::onHttpResponseStreamWriterError);
  // A peer that left before the hand-over sends no disconnected signal any more.
  if (m_socket->state() == QAbstractSocket::UnconnectedState) {
    // Deferred so that the teardown, which deletes reader and writer, does not run inside the
    // constructor.
    QTimer::singleShot(0, this, &ServerSocketHandler::onTcpSocketDisconnected);
  }
}

void ServerSocketHandler::startIdleWait() {
  if (m_server.isNull()) {
    return;
  }
  m_wait = Wait::Idle;
  m_waitTimer->start(std::chrono::milliseconds(m_server->idleTimeoutMillis()));
}

// A stopped timer means that no wait is under way, for example while a complete request is being
// answered; bytes of a following request then start none.
void ServerSocketHandler::onSocketReadyRead() {
  // A lingering close keeps its own bound.
  if (!m_waitTimer->isActive() || m_server.isNull() || m_closesLingering) {
    return;
  }
  switch (m_wait) {
    case Wait::Idle:
      // Once per request: a peer that trickles its header does not push the time-out back.
      m_wait = Wait::Header;
      m_waitTimer->start(std::chrono::milliseconds(m_server->requestHeaderTimeoutMillis()));
      break;
    case Wait::Header:
      break;
    case Wait::Body:
      // A large body may take long on a slow link; only a body that stops arriving is closed.
      m_waitTimer->start(std::chrono::milliseconds(m_server->requestHeaderTimeoutMillis()));
      break;
  }
}

void ServerSocketHandler::onRequestBodyComplete() {
  if (m_wait == Wait::Body) {
    m_waitTimer->stop();
  }
}

void ServerSocketHandler::onWaitTimeout() {
  switch (m_wait) {
    case Wait::Idle:
      if (const LogFloodLimit::Admission admission = g_idleLog.admit()) {
        qDebug() << "HTTP connection idle for too long, closing." << admission;
      }
      break;
    case Wait::Header:
      if (const LogFloodLimit::Admission admission = g_headerTimeoutLog.admit()) {
        qDebug() << "HTTP request header incomplete for too long, closing." << admission;
      }
      break;
    case Wait::Body:
      if (const LogFloodLimit::Admission admission = g_bodyTimeoutLog.admit()) {
        qDebug() << "HTTP request body incomplete for too long, closing." << admission;
      }
      break;
  }
  // The queue goes first, so a response that becomes ready later starts no write on the closed
  // socket.
  dropPendingResponses();
  closeSocket();
}

// Runs again for a request held back for its whole body: the reader's call only starts the body
// wait, and a later one from the body's readyRead creates the context. Otherwise the context is
// announced while the body may still be arriving.
void ServerSocketHandler::onHttpRequestStreamReaderHttpRequestReady(HttpRequest *request) {
  m_waitTimer->stop();
  if (m_server.isNull()) {
    // The server has gone; its connections have nobody to answer them.
    closeSocket();
    return;
  }
  HttpRequestBody *body = request->body();
  if (!body->isComplete()) {
    m_wait = Wait::Body;
    m_waitTimer->start(std::chrono::milliseconds(m_server->requestHeaderTimeoutMillis()));
    connect(body, &HttpRequestBody::readyRead, this, &ServerSocketHandler::onRequestBodyComplete,
            Qt::UniqueConnection);
  }
  if (m_server->requiresCompleteBody() && !body->isComplete()) {
    connect(body, &HttpRequestBody::readyRead, this, &ServerSocketHandler::onHttpRequestRequestBodyReadyRead,
            Qt::UniqueConnection);
    return;
  }
  HttpRequestContext *context = m_server->createHttpRequestContext(request);
  context->setParent(this);
  connect(context, &HttpRequestContext::responseReady, this,
          &ServerSocketHandler::onHttpRequestContextResponseReady);
  // Queued before the announcement, because a receiver may answer within the signal and the
  // response slot looks its context up in m_pending.
  m_pending.push_back(PendingResponse{context, false});
  emit httpRequest(context);
}

void ServerSocketHandler::onHttpRequestRequestBodyReadyRead() {
  auto *body = qobject_cast<HttpRequestBody *>(sender());
  if (body == nullptr) {
    return;
  }
  if (auto *request = dynamic_cast<HttpRequest *>(body->parent())) {
    onHttpRequestStreamReaderHttpRequestReady(request);
  }
}

// A context no longer in the queue matches no entry and is ignored. While the gate is holding, the
// entry stays unready until one of two callbacks runs: the first releases the response as it is,
// the second lets the server answer for the failed write first.
void ServerSocketHandler::onHttpRequestContextResponseReady() {
  auto *context = qobject_cast<HttpRequestContext *>(sender());
  for (PendingResponse &pending : m_pending) {
    if (pending.context == context) {
      // A response is written once; a second responseReady changes nothing.
      disconnect(context, &HttpRequestContext::responseReady, this,
                 &ServerSocketHandler::onHttpRequestContextResponseReady);
      TurnCommitGate &gate = TurnCommitGate::current();
      if (!gate.isHolding()) {
        pending.isReady = true;
        writeNextResponse();
        // writeNextResponse() may have popped entries, so neither pending nor the loop can be used
        // any further.
        return;
      }
      // Those behind it on this connection wait as well, since responses go in request order.
      const QPointer<ServerSocketHandler> self(this);
      // The callbacks may run after the connection or the context has gone, hence the guarded
      // pointers.
      const QPointer<HttpRequestContext> held(context);
      gate.send(
          [self, held] {
            if (!self.isNull() && !held.isNull()) {
              self->markReady(held);
            }
          },
          [self, held] {
            if (self.isNull() || held.isNull()) {
              return;
            }
            // Without its server nobody can say what the failure answer is.
            if (self->m_server.isNull()) {
              self->closeSocket();
              return;
            }
            // The failure answer has to be in place before markReady(), which may start writing at
            // once.
            self->m_server->answerFailedWrite(held);
            self->markReady(held);
          });
      return;
    }
  }
}

void ServerSocketHandler::markReady(HttpRequestContext *context) {
  for (PendingResponse &pending : m_pending) {
    if (pending.context == context) {
      pending.isReady = true;
      writeNextResponse();
      return;
    }
  }
}

// Starts at most one response; the loop repeats only to discard contexts that no longer exist.
// With requests A and B queued and B ready first, the unready head A ends the call; once A is
// ready it is written, and B follows from the writer's finished signal.
void ServerSocketHandler::writeNextResponse() {
  while (!m_isWriting && !m_pending.empty()) {
    PendingResponse &head = m_pending.front();
    if (head.context.isNull()) {
      m_pending.pop_front();
      continue;
    }
    if (!head.isReady) {
      return;
    }
    HttpRequestContext *context = head.context;
    m_pending.pop_front();
    // Set before the call: a finished signal raised inside it would clear the flag, and setting it
    // afterwards would block the responses that follow.
    m_isWriting = true;
    if (!m_writer->writeResponse(context)) {
      if (const LogFloodLimit::Admission admission = g_writerErrorLog.admit()) {
        qCritical() << "HttpResponseStreamWriter error occured." << admission;
      }
      m_isWriting = false;
      dropPendingResponses();
      closeSocket();
    }
    return;
  }
}

void ServerSocketHandler::dropPendingResponses() {
  for (const PendingResponse &pending : m_pending) {
    if (!pending.context.isNull()) {
      disconnect(pending.context, &HttpRequestContext::responseReady, this,
                 &ServerSocketHandler::onHttpRequestContextResponseReady);
    }
  }
  m_pending.clear();
}

void ServerSocketHandler::closeSocket() {
  if (m_socket != nullptr) {
    m_socket->close();
  }
}

// Lingering mode comes first and ignores keepAliveConnection, because requests accepted before the
// unstored body are still owed their answers. A waiting 400 comes next, and only then does the
// flag decide between closing and going on.
void ServerSocketHandler::onHttpResponseStreamWriterFinished(bool keepAliveConnection) {
  m_isWriting = false;
  if (m_closesLingering) {
    writeNextResponse();
    if (!m_isWriting && m_pending.empty()) {
      startLingeringClose();
    }
    return;
  }
  if (m_answersBadRequest) {
    writeBadRequestAndClose();
    return;
  }
  if (!keepAliveConnection) {
    dropPendingResponses();
    // Runs after the writer's signal has returned, and not at all if the socket is deleted first.
    QTimer::singleShot(0, m_socket, &QTcpSocket::close);
    return;
  }
  writeNextResponse();
  // An active timer is already watching something else, such as a body still arriving, and must
  // not be restarted as an idle wait.
  if (!m_isWriting && m_pending.empty() && !m_waitTimer->isActive()) {
    startIdleWait();
  }
}

void ServerSocketHandler::onHttpRequestStreamReaderError() {
  if (const LogFloodLimit::Admission admission = g_readerErrorLog.admit()) {
    qCritical() << "HttpRequestStreamReader error occurred." << admission;
  }
  dropPendingResponses();
  closeSocket();
}

void ServerSocketHandler::onHttpRequestStreamReaderBadRequest() {
  if (const LogFloodLimit::Admission admission = g_readerErrorLog.admit()) {
    qCritical() << "HttpRequestStreamReader error occurred." << admission;
  }
  dropPendingResponses();
  // Nothing after the refused request is read; a response on its way is finished first.
  disconnect(m_socket, nullptr, m_reader, nullptr);
  m_answersBadRequest = true;
  if (!m_isWriting) {
    writeBadRequestAndClose();
  }
}

// Bypasses the writer and puts the bytes on the socket directly, so no response may be in
// progress. The empty line that ends the header block is added last, after the server's common
// headers.
void ServerSocketHandler::writeBadRequestAndClose() {
  m_waitTimer->stop();
  QByteArray answer("HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n");
  if (!m_server.isNull()) {
    for (const HttpNameValuePair &header : m_server->commonHeaders()) {
      answer += header.name().toLatin1() + ": " + header.value().toLatin1() + "\r\n";
    }
  }
  m_socket->write(answer + "\r\n");
  // Unlike close(), which would drop it, this waits for the answer to leave.
  m_socket->disconnectFromHost();
}

// Switches the connection to answering what it holds and discarding what arrives. The drain slot
// takes over readyRead from the reader, and the answer joins the queue already marked ready, so it
// needs no responseReady signal.
void ServerSocketHandler::onRequestBodyNotStored(HttpRequest *request) {
  m_waitTimer->stop();
  if (m_server.isNull() || m_closesLingering || request == nullptr) {
    closeSocket();
    return;
  }
  // Nothing after it is read as a request; what the client still sends is dropped.
  disconnect(m_socket, nullptr, m_reader, nullptr);
  m_closesLingering = true;
  connect(m_socket, &QIODevice::readyRead, this, &ServerSocketHandler::onLingeringReadyRead);
  // Bytes already buffered raise no new readyRead, so they are dropped by hand.
  onLingeringReadyRead();
  HttpRequestContext *context = m_server->createHttpRequestContext(request);
  context->setParent(this);
  m_server->answerUnstoredBody(context);
  setHttpHeader(context->response()->headers(), QStringLiteral("Connection"),
                QStringLiteral("close"));
  // Behind the answers of the requests before it, which keep their order.
  m_pending.push_back(PendingResponse{context, true});
  if (!m_isWriting) {
    writeNextResponse();
    if (!m_isWriting && m_pending.empty()) {
      startLingeringClose();
    }
  }
}

// Closing a TCP socket while unread data waits can send a reset that costs the client the answer.
// So only the sending side is ended, by onLingeringWritten(), and the wait timer is turned from
// onWaitTimeout() to an abort that bounds the linger.
void ServerSocketHandler::startLingeringClose() {
  if (m_isLingering) {
    return;
  }
  m_isLingering = true;
  connect(m_socket, &QIODevice::bytesWritten, this, &ServerSocketHandler::onLingeringWritten);
  if (auto *ssl = qobject_cast<QSslSocket *>(m_socket)) {
    connect(ssl, &QSslSocket::encryptedBytesWritten, this,
            &ServerSocketHandler::onLingeringWritten);
  }
  disconnect(m_waitTimer, &QTimer::timeout, this, nullptr);
  connect(m_waitTimer, &QTimer::timeout, m_socket, &QAbstractSocket::abort);
  // Not renewed by arriving bytes; without a server it is 0 and aborts on a following event loop
  // pass.
  m_waitTimer->start(
      std::chrono::milliseconds(m_server.isNull() ? 0 : m_server->lingeringCloseMillis()));
  // The buffers may be empty already, and then no written signal would come.
  onLingeringWritten();
}

void ServerSocketHandler::onLingeringWritten() {
  if (m_isWriteShutDown || m_socket->bytesToWrite() > 0) {
    return;
  }
  // On TLS an empty plain buffer can leave encrypted bytes still to be sent.
  if (auto *ssl = qobject_cast<QSslSocket *>(m_socket); ssl && ssl->encryptedBytesToWrite() > 0) {
    return;
  }
  m_isWriteShutDown = true;
  // The end of the answer: the client reads it whole and then sees the end of the stream.
  const qintptr descriptor = m_socket->socketDescriptor();
  if (descriptor == -1 || ::shutdown(int(descriptor), SHUT_WR) != 0) {
    m_socket->abort();
  }
}

void ServerSocketHandler::onLingeringReadyRead() {
  const qint64 available = m_socket->bytesAvailable();
  if (available <= 0) {
    return;
  }
  m_socket->skip(available);
  // Counts from the moment the reader is cut off, not from the end of the answer. A total equal to
  // the limit passes; one byte more aborts.
  m_lingeringBytes += available;
  if (!m_server.isNull() && m_lingeringBytes > m_server->lingeringCloseBytes()) {
    m_socket->abort();
  }
}

void ServerSocketHandler::onHttpResponseStreamWriterError() {
  if (const LogFloodLimit::Admission admission = g_writerErrorLog.admit()) {
    qCritical() << "HttpResponseStreamWriter error occured." << admission;
  }
  m_isWriting = false;
  dropPendingResponses();
  closeSocket();
}

// Reader and writer go at once, so they raise no more signals. The handler only schedules its own
// deletion, as this slot can run inside a signal of its own socket.
void ServerSocketHandler::onTcpSocketDisconnected() {
  m_waitTimer->stop();
  delete m_reader;
  m_reader = nullptr;
  delete m_writer;
  m_writer = nullptr;
  m_isWriting = false;
  m_pending.clear();
  // Walks the children rather than the queue, since a context whose response has started is no
  // longer in m_pending.
  for (QObject *child : children()) {
    if (auto *context = qobject_cast<HttpRequestContext *>(child)) {
      disconnect(context, &HttpRequestContext::responseReady, this,
                 &ServerSocketHandler::onHttpRequestContextResponseReady);
    }
  }
  deleteLater();
}

}  // namespace http_server_core_impl

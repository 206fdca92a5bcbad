/*
 * Connects sockets, request contexts and sessions. Each accepted socket gets a handler whose
 * request signal is passed on as the server's own. When a context first asks for its session,
 * sessionFor looks in the pool for the id in the request's cookie, or creates a session and puts
 * its id on the response. Two further methods replace an answer by a 500 when data could not be
 * written.
 */
#include "HttpServer.h"

#include <QTcpSocket>

#include "HttpCookie.h"
#include "HttpRequest.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "HttpSession.h"
#include "TurnCommitGate.h"
#include "impl/HttpSessionPool.h"
#include "impl/ServerSocketHandler.h"

HttpServer::HttpServer(QObject *parent)
    : QObject(parent), m_sessionPool(new http_server_core_impl::HttpSessionPool(this)) {}

HttpServer::~HttpServer() = default;

qsizetype HttpServer::maxSessionCount() const {
  return m_sessionPool->maxCount();
}

qsizetype HttpServer::sessionCount() const {
  return m_sessionPool->count();
}

void HttpServer::setMaxSessionCount(qsizetype maxCount) {
  m_sessionPool->setMaxCount(maxCount);
}

HttpRequestContext *HttpServer::createHttpRequestContext(HttpRequest *request) {
  return new HttpRequestContext(this, request);
}

void HttpServer::answerFailedWrite(HttpRequestContext *context) {
  HttpResponse *response = context->response();
  // An answer that is already an error is kept: 404 stays, while 200 or 303 becomes 500.
  if (response->statusCode().value() >= 400) {
    return;
  }
  response->replaceWithError(500, QStringLiteral("text/plain; charset=utf-8"),
                             QByteArray(TurnCommitGate::kWriteFailedText));
}

// Unlike answerFailedWrite, this replaces the answer whatever its status.
void HttpServer::answerUnstoredBody(HttpRequestContext *context) {
  context->response()->replaceWithError(500, QStringLiteral("text/plain; charset=utf-8"),
                                        QByteArray(TurnCommitGate::kWriteFailedText));
}

HttpSession *HttpServer::createHttpSession(HttpRequestContext *context) {
  Q_UNUSED(context);
  return new HttpSession(nullptr);
}

// The context must have a request. A new session adds a header to the response, so the first call
// has to come before the response is written.
HttpSession *HttpServer::sessionFor(HttpRequestContext *context) {
  const HttpCookie presented = context->request()->cookie(QStringLiteral("SessionId"));
  if (!presented.isNull()) {
    // An id the pool does not know is not adopted; the client gets a new session under that
    // session's own id.
    if (HttpSession *found = m_sessionPool->find(presented.value().toUtf8())) {
      return found;
    }
  }
  HttpSession *session = createHttpSession(context);
  m_sessionPool->add(session);
  HttpCookie cookie(QStringLiteral("SessionId"), QString::fromLatin1(session->id()));
  cookie.setPath(QStringLiteral("/"));
  cookie.setSameSite(QStringLiteral("Strict"));
  // Browsers drop a Secure cookie that arrives over plain HTTP, which would give every request
  // of such a browser a new session.
  cookie.setSecure(context->isEncrypted());
  // Keeps the session id out of reach of scripts in the page.
  cookie.setHttpOnly(true);
  context->response()->addCookie(cookie);
  return session;
}

void HttpServer::handleIncomingConnection(QTcpSocket *socket) {
  if (socket == nullptr) {
    return;
  }
  auto *handler = new http_server_core_impl::ServerSocketHandler(socket, this);
  // A signal connected to a signal: the handler's announcement is emitted again by the server.
  connect(handler, &http_server_core_impl::ServerSocketHandler::httpRequest, this,
          &HttpServer::httpRequest);
}

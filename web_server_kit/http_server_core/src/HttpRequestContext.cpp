/*
 * Ties a request to a new response, forwards the response's ready signal as its own, and asks the
 * server for a session only when one is first wanted.
 */
#include "HttpRequestContext.h"

#include <QSslSocket>

#include "HttpRequest.h"
#include "HttpResponse.h"
#include "HttpServer.h"
#include "HttpSession.h"

HttpRequestContext::HttpRequestContext(QObject *server, HttpRequest *request)
    : QObject(server),
      m_server(qobject_cast<HttpServer *>(server)),
      m_request(request),
      m_response(nullptr) {
  if (m_request != nullptr) {
    m_request->setParent(this);
  }
  m_response = new HttpResponse(this);
  connect(m_response, &HttpResponse::responseReady, this, &HttpRequestContext::responseReady);
}

HttpSession *HttpRequestContext::session() {
  // The guarded pointer turns null if the session is deleted, so a later call asks the server
  // again.
  if (m_session.isNull() && m_server != nullptr) {
    m_session = m_server->sessionFor(this);
  }
  return m_session;
}

bool HttpRequestContext::isSecure() const {
  return m_request != nullptr && qobject_cast<QSslSocket *>(m_request->socket()) != nullptr;
}

bool HttpRequestContext::isEncrypted() const {
  const auto *socket = m_request != nullptr ? qobject_cast<QSslSocket *>(m_request->socket()) : nullptr;
  return socket != nullptr && socket->isEncrypted();
}

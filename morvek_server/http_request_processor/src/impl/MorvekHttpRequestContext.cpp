#include "impl/MorvekHttpRequestContext.h"

#include "impl/MorvekHttpServer.h"
#include "impl/MorvekHttpSession.h"

namespace http_request_processor_impl {

MorvekHttpRequestContext::MorvekHttpRequestContext(MorvekHttpServer *server, HttpRequest *request)
    : HttpRequestContext(server, request), m_morvekHttpServer(server) {}

NetworkMessageProcessor *MorvekHttpRequestContext::networkMessageProcessor() const {
  return m_morvekHttpServer->networkMessageProcessor();
}

MorvekServer *MorvekHttpRequestContext::morvekServer() const {
  return m_morvekHttpServer->morvekServer();
}

void MorvekHttpRequestContext::setAuthenticatedSession(MorvekHttpSession *session) {
  m_authenticatedSession = session;
}

bool MorvekHttpRequestContext::isAuthenticated() const {
  return !m_authenticatedSession.isNull();
}

qint64 MorvekHttpRequestContext::userId() const {
  return m_authenticatedSession.isNull() ? -1 : m_authenticatedSession->userId();
}

QByteArray MorvekHttpRequestContext::userSessionId() const {
  return m_authenticatedSession.isNull() ? QByteArray() : m_authenticatedSession->userSessionId();
}

}  // namespace http_request_processor_impl

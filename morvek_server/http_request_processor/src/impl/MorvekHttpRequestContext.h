#pragma once

#include <QByteArray>
#include <QPointer>
#include <QtGlobal>

#include "HttpRequestContext.h"

class MorvekServer;
class NetworkMessageProcessor;

namespace http_request_processor_impl {

class MorvekHttpServer;
class MorvekHttpSession;

// One web request with the objects its handlers reach and the user its own authentication
// step found.
class MorvekHttpRequestContext : public HttpRequestContext {
  Q_OBJECT

 public:
  MorvekHttpRequestContext(MorvekHttpServer *server, HttpRequest *request);

  NetworkMessageProcessor *networkMessageProcessor() const;
  MorvekServer *morvekServer() const;

  // Records the session that this request's authentication wrote its user into. Until then
  // userId is -1, whatever an earlier request of the same browser session stored, so a login
  // request never runs as the previous user.
  void setAuthenticatedSession(MorvekHttpSession *session);
  bool isAuthenticated() const;
  // -1 unless this request was authenticated.
  qint64 userId() const;
  // Empty unless this request was authenticated with a user session.
  QByteArray userSessionId() const;

 private:
  MorvekHttpServer *m_morvekHttpServer;
  QPointer<MorvekHttpSession> m_authenticatedSession;
};

}  // namespace http_request_processor_impl

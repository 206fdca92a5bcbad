#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QtGlobal>

#include "HttpRequestContext.h"

class MorvekServer;
class NetworkMessageProcessor;

namespace http_request_processor_impl {

class MorvekHttpServer;
class MorvekHttpSession;
class WebClientSources;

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

  // Answers with a web client file: from the directory when `webRootDir` is not empty, else
  // from the compiled-in archive. False, and nothing sent, when the web client serves no such
  // path.
  bool serveWebClient(const QString &webRootDir, WebClientSources *sources);
  // The not-found answer of the serving mode for the request path.
  void sendWebClientNotFound(const QString &webRootDir);
  // `path` starts with "/". Files outside the directory, symbolic links resolved, are not found.
  void serveFileFromDirectory(const QString &path, const QString &webRootDir);

 private:
  MorvekHttpServer *m_morvekHttpServer;
  QPointer<MorvekHttpSession> m_authenticatedSession;
};

}  // namespace http_request_processor_impl

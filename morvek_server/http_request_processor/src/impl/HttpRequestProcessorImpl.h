#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "HttpRequestMethod.h"
#include "HttpRequestProcessor.h"

class HttpRequestContext;

namespace http_request_processor_impl {

class HttpRequestHandler;
class MorvekHttpRequestContext;
class MorvekHttpServer;
class UserAuthenticator;
class WebClientSources;
class WebSocketServer;

// Answers every HTTP request of the shared port in a fixed order: no "host" header, plain HTTP
// (redirected to https), the common headers, OPTIONS, the web API under "/api/v", and the web
// client's files for everything else. WebSocket upgrades go to the event channel. Main thread
// only.
class HttpRequestProcessorImpl : public HttpRequestProcessor {
  Q_OBJECT

 public:
  HttpRequestProcessorImpl(MorvekServer *server, NetworkMessageProcessor *networkMessageProcessor,
                           const QString &webRootDir, QObject *parent);
  // Logs how many HTTP sessions it releases.
  ~HttpRequestProcessorImpl() override;

  void handleHttpConnection(QTcpSocket *tcpSocket) override;
  void handleWebSocketConnection(QTcpSocket *tcpSocket) override;
  void setMaxHttpSessionCount(qsizetype maxCount) override;

  // The first handler in dispatch order whose route matches; null when none does.
  const HttpRequestHandler *findHandler(HttpRequestMethod method, const QString &path) const;
  // In dispatch order.
  const std::vector<std::unique_ptr<HttpRequestHandler>> &handlers() const { return m_handlers; }
  MorvekHttpServer *httpServer() const { return m_httpServer; }
  WebSocketServer *webSocketServer() const { return m_webSocketServer; }

  // Closes the request's connection without an answer.
  static void abortRequest(HttpRequestContext *context);

 private slots:
  void processRequest(HttpRequestContext *context);

 private:
  void dispatchApiRequest(MorvekHttpRequestContext *context);

  MorvekServer *m_server;
  NetworkMessageProcessor *m_networkMessageProcessor;
  QString m_webRootDir;
  MorvekHttpServer *m_httpServer;
  UserAuthenticator *m_userAuthenticator;
  WebSocketServer *m_webSocketServer;
  WebClientSources *m_webClientSources;
  std::vector<std::unique_ptr<HttpRequestHandler>> m_handlers;
};

}  // namespace http_request_processor_impl

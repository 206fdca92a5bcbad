#pragma once

#include "HttpServer.h"

class MorvekServer;
class NetworkMessageProcessor;

namespace http_request_processor_impl {

// The HTTP server core with the web API's own contexts and sessions.
class MorvekHttpServer : public HttpServer {
  Q_OBJECT

 public:
  // Neither object is owned; both must outlive the server.
  MorvekHttpServer(MorvekServer *morvekServer, NetworkMessageProcessor *networkMessageProcessor,
                   QObject *parent);

  MorvekServer *morvekServer() const { return m_morvekServer; }
  NetworkMessageProcessor *networkMessageProcessor() const { return m_networkMessageProcessor; }

  HttpRequestContext *createHttpRequestContext(HttpRequest *request) override;
  HttpSession *createHttpSession(HttpRequestContext *context) override;

 private:
  MorvekServer *m_morvekServer;
  NetworkMessageProcessor *m_networkMessageProcessor;
};

}  // namespace http_request_processor_impl

#pragma once

#include "HttpRequestProcessor.h"

namespace http_request_processor_impl {

// No web API and no web client yet: every HTTP and WebSocket connection is closed at once.
class HttpRequestProcessorImpl : public HttpRequestProcessor {
 public:
  HttpRequestProcessorImpl(MorvekServer *server, NetworkMessageProcessor *networkMessageProcessor,
                           const QString &webRootDir, QObject *parent);

  void handleHttpConnection(QTcpSocket *tcpSocket) override;
  void handleWebSocketConnection(QTcpSocket *tcpSocket) override;

 private:
  MorvekServer *m_server;
  NetworkMessageProcessor *m_networkMessageProcessor;
  QString m_webRootDir;
};

}  // namespace http_request_processor_impl

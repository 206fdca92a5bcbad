#pragma once

#include "HttpServer.h"

class HttpResponse;
class MorvekServer;
class NetworkMessageProcessor;

namespace http_request_processor_impl {

// The headers that every answer of the web API and the web client carries, replacing earlier
// values of the same names: the two "Access-Control-Allow-" headers and "Cache-Control".
void setCommonHeaders(HttpResponse *response);

// The HTTP server core with the web API's own contexts and sessions.
class MorvekHttpServer : public HttpServer {
  Q_OBJECT

 public:
  // Neither object is owned; both must outlive the server.
  MorvekHttpServer(MorvekServer *morvekServer, NetworkMessageProcessor *networkMessageProcessor,
                   QObject *parent);

  MorvekServer *morvekServer() const { return m_morvekServer; }
  NetworkMessageProcessor *networkMessageProcessor() const { return m_networkMessageProcessor; }

  // How often the SHA-1 check of an uploaded file reports progress to the room; tests shorten
  // it to see every chunk.
  qint64 uploadHashProgressInterval() const { return m_uploadHashProgressInterval; }
  void setUploadHashProgressInterval(qint64 milliseconds) {
    m_uploadHashProgressInterval = milliseconds;
  }

  HttpRequestContext *createHttpRequestContext(HttpRequest *request) override;
  HttpSession *createHttpSession(HttpRequestContext *context) override;
  QList<HttpNameValuePair> commonHeaders() const override;
  // The web API's in its JSON form.
  void answerFailedWrite(HttpRequestContext *context) override;
  // The web API's in its JSON form, with the common headers as every answer.
  void answerUnstoredBody(HttpRequestContext *context) override;

 private:
  MorvekServer *m_morvekServer;
  NetworkMessageProcessor *m_networkMessageProcessor;
  qint64 m_uploadHashProgressInterval = 500;
};

}  // namespace http_request_processor_impl

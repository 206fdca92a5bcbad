#pragma once

#include <QObject>
#include <QString>

#include "core/NetworkMessageType.h"

class RequestHandler;

namespace client_server_protocol {
class Response;
}

namespace http_request_processor_impl {

class HttpToMorvekProtocolRequestHandler;
class MorvekHttpRequestContext;

// Carries one web request across asynchronous native handling. A child of the request's
// context, so it never outlives it and sends nothing once the connection has gone.
class HttpRequestRoutine : public QObject {
  Q_OBJECT

 public:
  HttpRequestRoutine(const HttpToMorvekProtocolRequestHandler *handler,
                     MorvekHttpRequestContext *context);

  virtual void start() = 0;

 protected:
  // Connects to the handler and starts it. Exactly one of onNativeResponse (which owns the
  // response) and onNoNativeResponse follows: the second when the handler goes without
  // answering.
  void runNativeHandler(RequestHandler *nativeHandler,
                        client_server_protocol::NetworkMessageType requestType);
  virtual void onNativeResponse(client_server_protocol::Response *response) = 0;
  virtual void onNoNativeResponse() = 0;
  // "No response from RequestHandler for " and the request type's name.
  QString noNativeResponseText() const;

  const HttpToMorvekProtocolRequestHandler *m_handler;
  MorvekHttpRequestContext *m_context;

 private:
  client_server_protocol::NetworkMessageType m_nativeRequestType;
  bool m_hasNativeResponse = false;
};

}  // namespace http_request_processor_impl

/*
 * Starts a native handler for one web request and reduces its outcome to a single virtual call.
 * runNativeHandler makes both connections before starting the handler, so neither an early answer
 * nor an early end is missed. Whichever comes first sets m_hasNativeResponse, and the other then
 * does nothing. The routine is the context object of both connections, so they end when it is
 * destroyed.
 */
#include "impl/HttpRequestRoutine.h"

#include "RequestHandler.h"
#include "core/Response.h"
#include "impl/MorvekHttpRequestContext.h"

namespace http_request_processor_impl {

HttpRequestRoutine::HttpRequestRoutine(const HttpToMorvekProtocolRequestHandler *handler,
                                       MorvekHttpRequestContext *context)
    : QObject(context), m_handler(handler), m_context(context) {}

void HttpRequestRoutine::runNativeHandler(RequestHandler *nativeHandler,
                                          client_server_protocol::NetworkMessageType requestType) {
  m_nativeRequestType = requestType;
  connect(nativeHandler, &RequestHandler::responseCreated, this,
          [this](client_server_protocol::Response *response) {
            // Only the first response reaches onNativeResponse, which takes ownership; a later one
            // has no taker and is deleted here.
            if (m_hasNativeResponse) {
              delete response;
              return;
            }
            m_hasNativeResponse = true;
            onNativeResponse(response);
          });
  // A handler that finishes with a null response emits nothing; without this the request
  // would wait until its connection ends.
  connect(nativeHandler, &QObject::destroyed, this, [this] {
    if (!m_hasNativeResponse) {
      m_hasNativeResponse = true;
      onNoNativeResponse();
    }
  });
  nativeHandler->startAndDeleteLater();
}

QString HttpRequestRoutine::noNativeResponseText() const {
  return QStringLiteral("No response from RequestHandler for ") + m_nativeRequestType.name();
}

}  // namespace http_request_processor_impl

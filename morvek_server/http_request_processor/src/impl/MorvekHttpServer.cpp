#include "impl/MorvekHttpServer.h"

#include "impl/MorvekHttpRequestContext.h"
#include "impl/MorvekHttpSession.h"

namespace http_request_processor_impl {

MorvekHttpServer::MorvekHttpServer(MorvekServer *morvekServer,
                                   NetworkMessageProcessor *networkMessageProcessor,
                                   QObject *parent)
    : HttpServer(parent),
      m_morvekServer(morvekServer),
      m_networkMessageProcessor(networkMessageProcessor) {}

HttpRequestContext *MorvekHttpServer::createHttpRequestContext(HttpRequest *request) {
  return new MorvekHttpRequestContext(this, request);
}

HttpSession *MorvekHttpServer::createHttpSession(HttpRequestContext *context) {
  Q_UNUSED(context);
  return new MorvekHttpSession(nullptr);
}

}  // namespace http_request_processor_impl

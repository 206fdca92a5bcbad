#include "impl/handlers/ReadTextMessageJsonRequestHandler.h"

#include "impl/HttpRoute.h"

namespace http_request_processor_impl {

const HttpRoute &ReadTextMessageJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Post,
                                QStringLiteral("^/api/v1/messages/\\d+/read$"));
  return kRoute;
}

client_server_protocol::Request *ReadTextMessageJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(context);
  Q_UNUSED(result);
  return nullptr;
}

void ReadTextMessageJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl

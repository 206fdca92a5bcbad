#include "impl/handlers/DeleteTextMessageJsonRequestHandler.h"

#include "impl/HttpRoute.h"

namespace http_request_processor_impl {

const HttpRoute &DeleteTextMessageJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Delete,
                                QStringLiteral("^/api/v1/messages/\\d+$"));
  return kRoute;
}

client_server_protocol::Request *DeleteTextMessageJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(context);
  Q_UNUSED(result);
  return nullptr;
}

void DeleteTextMessageJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl

#include "impl/handlers/PostTextMessageToUserJsonRequestHandler.h"

#include "impl/HttpRoute.h"

namespace http_request_processor_impl {

const HttpRoute &PostTextMessageToUserJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Post,
                                QStringLiteral("^/api/v1/users/\\d+/messages$"));
  return kRoute;
}

client_server_protocol::Request *PostTextMessageToUserJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(context);
  Q_UNUSED(result);
  return nullptr;
}

void PostTextMessageToUserJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl

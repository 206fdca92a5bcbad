#include "impl/handlers/PostRoomsJsonRequestHandler.h"

#include "impl/HttpRoute.h"

namespace http_request_processor_impl {

const HttpRoute &PostRoomsJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Post, QStringLiteral("^/api/v1/rooms$"));
  return kRoute;
}

client_server_protocol::Request *PostRoomsJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(context);
  Q_UNUSED(result);
  return nullptr;
}

void PostRoomsJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl

#include "impl/handlers/PostTextMessageToRoomJsonRequestHandler.h"

#include "impl/HttpRoute.h"

namespace http_request_processor_impl {

const HttpRoute &PostTextMessageToRoomJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Post,
                                QStringLiteral("^/api/v1/rooms/\\d+/messages$"));
  return kRoute;
}

client_server_protocol::Request *PostTextMessageToRoomJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(context);
  Q_UNUSED(result);
  return nullptr;
}

void PostTextMessageToRoomJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl

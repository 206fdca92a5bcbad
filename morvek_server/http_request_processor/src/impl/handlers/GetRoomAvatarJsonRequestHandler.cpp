#include "impl/handlers/GetRoomAvatarJsonRequestHandler.h"

#include "impl/HttpRoute.h"

namespace http_request_processor_impl {

const HttpRoute &GetRoomAvatarJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Get,
                                QStringLiteral("^/api/v1/rooms/\\d+/avatar.jpg$"));
  return kRoute;
}

client_server_protocol::Request *GetRoomAvatarJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(context);
  Q_UNUSED(result);
  return nullptr;
}

void GetRoomAvatarJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl

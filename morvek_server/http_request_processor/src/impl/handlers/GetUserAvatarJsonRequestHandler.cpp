#include "impl/handlers/GetUserAvatarJsonRequestHandler.h"

#include "impl/HttpRoute.h"

namespace http_request_processor_impl {

const HttpRoute &GetUserAvatarJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Get,
                                QStringLiteral("^/api/v1/users/\\d+/avatar.jpg$"));
  return kRoute;
}

client_server_protocol::Request *GetUserAvatarJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(context);
  Q_UNUSED(result);
  return nullptr;
}

void GetUserAvatarJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl

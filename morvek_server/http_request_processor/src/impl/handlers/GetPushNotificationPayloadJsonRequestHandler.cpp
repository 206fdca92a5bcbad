#include "impl/handlers/GetPushNotificationPayloadJsonRequestHandler.h"

#include "impl/HttpRoute.h"

namespace http_request_processor_impl {

const HttpRoute &GetPushNotificationPayloadJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Get,
                                QStringLiteral("^/api/v1/push-notification/\\d+$"));
  return kRoute;
}

client_server_protocol::Request *GetPushNotificationPayloadJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(context);
  Q_UNUSED(result);
  return nullptr;
}

void GetPushNotificationPayloadJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl

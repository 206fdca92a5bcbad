#include "impl/handlers/GetRoomsJsonRequestHandler.h"

#include "impl/HttpRoute.h"

namespace http_request_processor_impl {

const HttpRoute &GetRoomsJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Get, QStringLiteral("^/api/v1/rooms$"));
  return kRoute;
}

client_server_protocol::Request *GetRoomsJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(context);
  Q_UNUSED(result);
  return nullptr;
}

void GetRoomsJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl

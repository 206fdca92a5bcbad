#include "impl/handlers/GetUsersJsonRequestHandler.h"

#include "impl/HttpRoute.h"

namespace http_request_processor_impl {

const HttpRoute &GetUsersJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Get, QStringLiteral("^/api/v1/users$"));
  return kRoute;
}

client_server_protocol::Request *GetUsersJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(context);
  Q_UNUSED(result);
  return nullptr;
}

void GetUsersJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl

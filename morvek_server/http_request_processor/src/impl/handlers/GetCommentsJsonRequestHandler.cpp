#include "impl/handlers/GetCommentsJsonRequestHandler.h"

#include "impl/HttpRoute.h"

namespace http_request_processor_impl {

const HttpRoute &GetCommentsJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Get,
                                QStringLiteral("^/api/v1/messages/\\d+/comments$"));
  return kRoute;
}

client_server_protocol::Request *GetCommentsJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(context);
  Q_UNUSED(result);
  return nullptr;
}

void GetCommentsJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl

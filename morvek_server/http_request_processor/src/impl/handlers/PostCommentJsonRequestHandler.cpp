#include "impl/handlers/PostCommentJsonRequestHandler.h"

#include "impl/HttpRoute.h"

namespace http_request_processor_impl {

const HttpRoute &PostCommentJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Post,
                                QStringLiteral("^/api/v1/messages/\\d+/comments$"));
  return kRoute;
}

client_server_protocol::Request *PostCommentJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(context);
  Q_UNUSED(result);
  return nullptr;
}

void PostCommentJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl

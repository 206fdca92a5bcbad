#include "impl/handlers/DeleteAttachmentJsonRequestHandler.h"

#include "impl/HttpRoute.h"

namespace http_request_processor_impl {

const HttpRoute &DeleteAttachmentJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Delete,
                                QStringLiteral("^/api/v1/attachments/\\d+$"));
  return kRoute;
}

client_server_protocol::Request *DeleteAttachmentJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(context);
  Q_UNUSED(result);
  return nullptr;
}

void DeleteAttachmentJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl

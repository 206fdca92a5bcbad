/*
 * Turns a DELETE on an attachment's path into a DeleteAttachmentRequest for the id in that path,
 * and answers the response with the empty success.
 */
#include "impl/handlers/DeleteAttachmentJsonRequestHandler.h"

#include "HttpRequest.h"
#include "attachment/delete/DeleteAttachmentRequest.h"
#include "impl/HttpRoute.h"
#include "impl/MorvekHttpRequestContext.h"

namespace http_request_processor_impl {

const HttpRoute &DeleteAttachmentJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Delete,
                                QStringLiteral("^/api/v1/attachments/\\d+$"));
  return kRoute;
}

client_server_protocol::Request *DeleteAttachmentJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(result);
  qint64 attachmentId = 0;
  // The result is checked although the route admits only digits: \d+ sets no length limit, so a
  // number too large for qint64 still gets this far.
  if (!context->request()->pathPartAsInt64(3, &attachmentId)) {
    return nullptr;
  }
  return new client_server_protocol::DeleteAttachmentRequest(
      client_server_protocol::Request::generateRequestId(), attachmentId);
}

void DeleteAttachmentJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl

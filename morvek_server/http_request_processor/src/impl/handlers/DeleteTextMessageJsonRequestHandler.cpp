/*
 * Turns a DELETE on a message's path into a DeleteTextMessageRequest for the id in that path, and
 * answers the response with the empty success.
 */
#include "impl/handlers/DeleteTextMessageJsonRequestHandler.h"

#include "HttpRequest.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "impl/HttpRoute.h"
#include "impl/MorvekHttpRequestContext.h"

namespace http_request_processor_impl {

const HttpRoute &DeleteTextMessageJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Delete,
                                QStringLiteral("^/api/v1/messages/\\d+$"));
  return kRoute;
}

client_server_protocol::Request *DeleteTextMessageJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(result);
  qint64 textMessageId = 0;
  // The index and the route pattern belong together: a path segment added or removed before the id
  // means changing both. A run of digits too long for qint64 also passes the pattern, hence the
  // check.
  if (!context->request()->pathPartAsInt64(3, &textMessageId)) {
    return nullptr;
  }
  return new client_server_protocol::DeleteTextMessageRequest(
      client_server_protocol::Request::generateRequestId(), textMessageId);
}

void DeleteTextMessageJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl

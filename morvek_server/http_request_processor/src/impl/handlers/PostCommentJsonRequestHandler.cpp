/*
 * Posts a comment below an existing message. createRequest takes the parent from the path, the
 * content from the JSON body and the room from the parent message; the response is answered with
 * the empty success.
 */
#include "impl/handlers/PostCommentJsonRequestHandler.h"

#include "HttpRequest.h"
#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/Utils.h"
#include "impl/handlers/PostedTextMessage.h"
#include "impl/handlers/TextMessagePage.h"

namespace http_request_processor_impl {

const HttpRoute &PostCommentJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Post,
                                QStringLiteral("^/api/v1/messages/\\d+/comments$"));
  return kRoute;
}

client_server_protocol::Request *PostCommentJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  qint64 parentId = 0;
  if (!context->request()->pathPartAsInt64(3, &parentId)) {
    return nullptr;
  }
  const QJsonObject body = Utils::jsonObjectFromRequestBody(context, result);
  // Here result already holds the parse error, whereas a bad id above returns with result
  // untouched. Stopping now also spares the room lookup.
  if (!result.isOk()) {
    return nullptr;
  }
  const qint64 roomId = TextMessagePage::roomIdOfTextMessage(context, parentId);
  return createPostedTextMessageRequest(roomId, parentId, body);
}

void PostCommentJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl

/*
 * Posts a text message to the room named in the path: the id comes from the path, the text from
 * the JSON body, and the shared builder makes the native request.
 */
#include "impl/handlers/PostTextMessageToRoomJsonRequestHandler.h"

#include "HttpRequest.h"
#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/Utils.h"
#include "impl/handlers/PostedTextMessage.h"

namespace http_request_processor_impl {

const HttpRoute &PostTextMessageToRoomJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Post,
                                QStringLiteral("^/api/v1/rooms/\\d+/messages$"));
  return kRoute;
}

client_server_protocol::Request *PostTextMessageToRoomJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  qint64 roomId = 0;
  // The pattern admits any run of digits, even beyond qint64, so a matching route does not prove
  // that the id converts.
  if (!context->request()->pathPartAsInt64(3, &roomId)) {
    return nullptr;
  }
  const QJsonObject body = Utils::jsonObjectFromRequestBody(context, result);
  if (!result.isOk()) {
    return nullptr;
  }
  // Parent id 0 makes it a top-level message, not a comment.
  return createPostedTextMessageRequest(roomId, 0, body);
}

void PostTextMessageToRoomJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl

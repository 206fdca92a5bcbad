/*
 * Marks one message as read: the id in the path becomes a native request that takes a list of
 * messages, here with a single entry, and the answer is an empty success. The body is not looked
 * at.
 */
#include "impl/handlers/ReadTextMessageJsonRequestHandler.h"

#include "HttpRequest.h"
#include "text_message/read_timestamps/SetTextMessagesReadTimestampsRequest.h"
#include "impl/HttpRoute.h"
#include "impl/MorvekHttpRequestContext.h"

namespace http_request_processor_impl {

const HttpRoute &ReadTextMessageJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Post,
                                QStringLiteral("^/api/v1/messages/\\d+/read$"));
  return kRoute;
}

client_server_protocol::Request *ReadTextMessageJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(result);
  qint64 textMessageId = 0;
  // Index 3 is the number after api, v1 and messages, counted from 0.
  if (!context->request()->pathPartAsInt64(3, &textMessageId)) {
    return nullptr;
  }
  // No read times: the native handler stamps the current time.
  return new client_server_protocol::SetTextMessagesReadTimestampsRequest(
      client_server_protocol::Request::generateRequestId(), {textMessageId}, {});
}

void ReadTextMessageJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  Q_UNUSED(response);
  writeEmptySuccess(context);
}

}  // namespace http_request_processor_impl

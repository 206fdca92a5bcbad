/*
 * Lists the comments below one message. The path names only the parent message, so createRequest
 * first looks up its room and then has TextMessagePage build the page request from the query, the
 * room and the parent. writeResponse returns the page with both ids.
 */
#include "impl/handlers/GetCommentsJsonRequestHandler.h"

#include "HttpRequest.h"
#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/handlers/TextMessagePage.h"
#include "text_message/pagination/TextMessagesInRoomResponse.h"

namespace http_request_processor_impl {

const HttpRoute &GetCommentsJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Get,
                                QStringLiteral("^/api/v1/messages/\\d+/comments$"));
  return kRoute;
}

client_server_protocol::Request *GetCommentsJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(result);
  qint64 parentId = 0;
  if (!context->request()->pathPartAsInt64(3, &parentId)) {
    return nullptr;
  }
  // The room comes from the parent message and not from the client, so the two ids in the request
  // cannot be set independently of each other by the caller.
  const qint64 roomId = TextMessagePage::roomIdOfTextMessage(context, parentId);
  return TextMessagePage::createRequest(context->request()->query(), roomId, parentId);
}

void GetCommentsJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  const auto &page =
      static_cast<const client_server_protocol::TextMessagesInRoomResponse &>(response);
  JsonResponse(QJsonObject{{QStringLiteral("roomId"), page.roomId()},
                           {QStringLiteral("parentMessageId"), page.parentMessageId()},
                           {QStringLiteral("messages"), TextMessagePage::messagesToJson(page, true)}})
      .send(context->response());
}

}  // namespace http_request_processor_impl

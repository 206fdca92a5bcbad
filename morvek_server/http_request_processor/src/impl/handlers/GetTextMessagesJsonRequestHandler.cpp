/*
 * Lists a page of a room's messages, optionally those below one parent message. createRequest
 * takes the room from the path and the parent from the query, and leaves the remaining query items
 * to TextMessagePage, which builds the request. writeResponse returns the page's room id and
 * messages.
 */
#include "impl/handlers/GetTextMessagesJsonRequestHandler.h"

#include "HttpHeaders.h"
#include "HttpRequest.h"
#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/handlers/TextMessagePage.h"
#include "text_message/pagination/TextMessagesInRoomResponse.h"

namespace http_request_processor_impl {

const HttpRoute &GetTextMessagesJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Get,
                                QStringLiteral("^/api/v1/rooms/\\d+/messages$"));
  return kRoute;
}

client_server_protocol::Request *GetTextMessagesJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(result);
  qint64 roomId = 0;
  if (!context->request()->pathPartAsInt64(3, &roomId)) {
    return nullptr;
  }
  const QList<HttpNameValuePair> &query = context->request()->query();
  qint64 parentId = 0;
  const HttpNameValuePair parent = findHttpQueryItem(query, QStringLiteral("parent"));
  // A missing parent leaves 0. So does one that is not a number, as toLongLong returns 0 on
  // failure and the null argument discards the error flag. Base 10 is fixed, so "010" is read as
  // 10 and not as octal 8.
  if (!parent.isNull()) {
    parentId = parent.value().toLongLong(nullptr, 10);
  }
  return TextMessagePage::createRequest(query, roomId, parentId);
}

void GetTextMessagesJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  const auto &page =
      static_cast<const client_server_protocol::TextMessagesInRoomResponse &>(response);
  JsonResponse(QJsonObject{{QStringLiteral("roomId"), page.roomId()},
                           {QStringLiteral("messages"), TextMessagePage::messagesToJson(page, false)}})
      .send(context->response());
}

}  // namespace http_request_processor_impl

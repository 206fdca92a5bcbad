/*
 * Holds the paging shared by the message and comment routes: query items become a native page
 * request, and the native page becomes a JSON array. createRequest() needs a room id, which
 * roomIdOfTextMessage() finds when just a message id is known.
 */
#include "impl/handlers/TextMessagePage.h"

#include <limits>

#include "Engine.h"
#include "HttpHeaders.h"
#include "MorvekServer.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "impl/EntityJsonForms.h"
#include "impl/MorvekHttpRequestContext.h"
#include "text_message/pagination/TextMessagesInRoomRequest.h"
#include "text_message/pagination/TextMessagesInRoomResponse.h"

namespace http_request_processor_impl::TextMessagePage {

using client_server_protocol::TextMessagesInRoomRequest;

client_server_protocol::Request *createRequest(const QList<HttpNameValuePair> &query,
                                               qint64 roomId, qint64 parentTextMessageId) {
  const HttpNameValuePair direction = findHttpQueryItem(query, QStringLiteral("direction"));
  const bool isBackward =
      !direction.isNull() && (direction.value() == QLatin1String("backward") ||
                              direction.value() == QLatin1String("back"));
  // A value that is not a number reads as 0; -1 stands for an absent item.
  qint64 cursor = -1;
  const HttpNameValuePair cursorItem = findHttpQueryItem(query, QStringLiteral("cursor"));
  if (!cursorItem.isNull()) {
    cursor = cursorItem.value().toLongLong(nullptr, 10);
  }
  // An explicit cursor=-1 is treated like an absent one. Backward paging then starts from the
  // largest value, forward paging from 0.
  if (cursor == -1) {
    cursor = isBackward ? std::numeric_limits<qint64>::max() : 0;
  }
  qint32 limit = -1;
  const HttpNameValuePair limitItem = findHttpQueryItem(query, QStringLiteral("limit"));
  if (!limitItem.isNull()) {
    limit = limitItem.value().toInt(nullptr, 10);
  }
  // An explicit limit=-1 also means no limit, while text or a number beyond qint32, such as
  // 3000000000, has been read as 0.
  if (limit == -1) {
    limit = std::numeric_limits<qint32>::max();
  }
  return new TextMessagesInRoomRequest(
      client_server_protocol::Request::generateRequestId(), roomId, parentTextMessageId, cursor,
      limit,
      isBackward ? TextMessagesInRoomRequest::Direction::Previous
                 : TextMessagesInRoomRequest::Direction::Next);
}

qint64 roomIdOfTextMessage(MorvekHttpRequestContext *context, qint64 textMessageId) {
  return context->morvekServer()
      ->engine()
      ->textMessageEngine()
      ->textMessageByTextMessageId(textMessageId)
      .roomId();
}

QJsonArray messagesToJson(const client_server_protocol::TextMessagesInRoomResponse &response,
                          bool comments) {
  const QList<Attachment> &attachments = response.attachments().attachments();
  QJsonArray messages;
  for (const TextMessage &textMessage : response.textMessages()) {
    const qint64 parentId = textMessage.parentTextMessageId();
    // Comments have a positive parent id and top-level messages exactly 0, so a negative parent id
    // appears in neither list.
    if (comments ? parentId <= 0 : parentId != 0) {
      continue;
    }
    // The whole page's attachments go along with each message; a message without an entry in the
    // count map gets 0.
    messages.append(Utils::textMessageToJson(
        textMessage, attachments,
        response.commentCountByMessageId().value(textMessage.textMessageId(), 0)));
  }
  return messages;
}

}  // namespace http_request_processor_impl::TextMessagePage

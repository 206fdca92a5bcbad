/*
 * Builds the native request shared by the handlers that post to a room and to a user, which differ
 * in how they find the room id.
 */
#include "impl/handlers/PostedTextMessage.h"

#include "TextMarkupType.h"
#include "TextMessageType.h"
#include "text_message/create/CreateTextMessageRequest.h"

namespace http_request_processor_impl {

client_server_protocol::Request *createPostedTextMessageRequest(qint64 roomId,
                                                                qint64 parentTextMessageId,
                                                                const QJsonObject &body) {
  // A content that is not a string also becomes empty text.
  return new client_server_protocol::CreateTextMessageRequest(
      client_server_protocol::Request::generateRequestId(), roomId, parentTextMessageId,
      TextMessageType::Regular, TextMarkupType::TextPlain,
      body.value(QStringLiteral("content")).toString(), QByteArray());
}

}  // namespace http_request_processor_impl

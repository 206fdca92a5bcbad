/*
 * Converts a room's latest messages and their attachments to and from a list of five items, of
 * which four carry data. Unlike a parser that reads the items in sequence, fromArgs fetches them
 * by index, which lets it step over the unused one. The two sets are decoded by their own
 * serializers, and a failure at any step is logged and gives the null response.
 */
#include "text_message/sync/LatestTextMessagesInRoomResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/AttachmentSerializer.h"
#include "impl/TextMessageSerializer.h"

namespace client_server_protocol {

LatestTextMessagesInRoomResponse::LatestTextMessagesInRoomResponse()
    : Response(NetworkMessageType::LatestTextMessagesInRoomResponse) {}

LatestTextMessagesInRoomResponse::LatestTextMessagesInRoomResponse(
    qint32 requestId, qint64 roomId, const TextMessageSet &textMessages,
    const AttachmentSet &attachments)
    : Response(NetworkMessageType::LatestTextMessagesInRoomResponse, requestId, ResponseError()),
      m_roomId(roomId),
      m_textMessages(textMessages),
      m_attachments(attachments) {}

LatestTextMessagesInRoomResponse LatestTextMessagesInRoomResponse::fromArgs(const ArgList &args) {
  // By position: item 3 is not read, so its type does not matter.
  qint32 requestId = 0;
  qint64 roomId = 0;
  QByteArray textMessageBytes;
  QByteArray attachmentBytes;
  TextMessageSet textMessages;
  AttachmentSet attachments;
  // The tests run left to right and stop at the first failure, so neither decoder is called before
  // all four items have been fetched. The indexes 0, 1, 2 and 4 are tied to the order in which
  // toArgs adds the items.
  if (!args.getInt32(0, &requestId) || !args.getInt64(1, &roomId) ||
      !args.getByteArray(2, &textMessageBytes) || !args.getByteArray(4, &attachmentBytes) ||
      !TextMessageSerializer::fromByteArray(textMessageBytes, &textMessages) ||
      !AttachmentSerializer::fromByteArray(attachmentBytes, &attachments)) {
    logWrongArgs(NetworkMessageType::LatestTextMessagesInRoomResponse, args);
    return LatestTextMessagesInRoomResponse();
  }
  return LatestTextMessagesInRoomResponse(requestId, roomId, textMessages, attachments);
}

ArgList LatestTextMessagesInRoomResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  // No size argument is given, whereas TextMessagesInRoomResponse passes the largest qint32 for
  // the same serializer.
  args.addByteArray(TextMessageSerializer::toByteArray(m_textMessages));
  // Holds the place of item 3. Without it the attachments would move to index 3, while fromArgs
  // looks for them at index 4.
  args.addByteArray(QByteArray());
  args.addByteArray(AttachmentSerializer::toByteArray(m_attachments));
  return args;
}

QString LatestTextMessagesInRoomResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_textMessages.size()"), QString::number(m_textMessages.size()));
  builder.add(QStringLiteral("m_attachments.size()"), QString::number(m_attachments.size()));
  return builder.toString();
}

}  // namespace client_server_protocol

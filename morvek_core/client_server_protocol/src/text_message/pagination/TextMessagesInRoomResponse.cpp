/*
 * Carries one page of messages between its in-memory form and six wire items. The ids travel as
 * plain integers, while the messages, the attachments and the comment counts are each packed into
 * a ByteArray by a serializer of their own. fromArgs therefore works in two stages, taking the
 * items out of the list and then decoding the three arrays, and returns a filled response only if
 * both succeed. toArgs must keep the item order that fromArgs reads.
 */
#include "text_message/pagination/TextMessagesInRoomResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/AttachmentSerializer.h"
#include "impl/CommentCountForm.h"
#include "impl/TextMessageSerializer.h"

namespace client_server_protocol {

using client_server_protocol_impl::CommentCountForm;

TextMessagesInRoomResponse::TextMessagesInRoomResponse()
    : Response(NetworkMessageType::TextMessagesInRoomResponse) {}

TextMessagesInRoomResponse::TextMessagesInRoomResponse(
    qint32 requestId, qint64 roomId, qint64 parentMessageId, const TextMessageSet &textMessages,
    const AttachmentSet &attachments, const QMap<qint64, qint32> &commentCountByMessageId)
    : Response(NetworkMessageType::TextMessagesInRoomResponse, requestId, ResponseError()),
      m_roomId(roomId),
      m_parentMessageId(parentMessageId),
      m_textMessages(textMessages),
      m_attachments(attachments),
      m_commentCountByMessageId(commentCountByMessageId) {}

TextMessagesInRoomResponse TextMessagesInRoomResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const qint64 parentMessageId = reader.read<qint64>();
  const QByteArray textMessagesBytes = reader.read<QByteArray>();
  const QByteArray attachmentsBytes = reader.read<QByteArray>();
  const QByteArray commentCountsBytes = reader.read<QByteArray>();
  // The decoders fill these locals, not a response. If the messages decode but the attachments
  // don't, the filled message set is dropped on return and the caller still gets the empty null
  // response.
  TextMessageSet textMessages;
  AttachmentSet attachments;
  QMap<qint64, qint32> commentCountByMessageId;
  // Each decoder runs only when everything before it succeeded.
  if (reader.hasError() ||
      !TextMessageSerializer::fromByteArray(textMessagesBytes, &textMessages) ||
      !AttachmentSerializer::fromByteArray(attachmentsBytes, &attachments) ||
      !CommentCountForm::fromByteArray(commentCountsBytes, &commentCountByMessageId)) {
    // A missing or mistyped item and an array that doesn't decode both end here, so the two kinds
    // of failure are reported in the same way.
    logWrongArgs(NetworkMessageType::TextMessagesInRoomResponse, args);
    return TextMessagesInRoomResponse();
  }
  return TextMessagesInRoomResponse(requestId, roomId, parentMessageId, textMessages, attachments,
                                    commentCountByMessageId);
}

ArgList TextMessagesInRoomResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64(m_parentMessageId);
  // 2147483647 is the largest qint32, used here to lift the size limit. A smaller one could leave
  // messages out while the attachments and comment counts below are still written in full.
  args.addByteArray(TextMessageSerializer::toByteArray(m_textMessages, 2147483647));
  args.addByteArray(AttachmentSerializer::toByteArray(m_attachments));
  args.addByteArray(CommentCountForm::toByteArray(m_commentCountByMessageId));
  return args;
}

QString TextMessagesInRoomResponse::toString() const {
  // The text of the base class goes in as the second argument, so only the fields added by this
  // class are listed below.
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_parentMessageId"), QString::number(m_parentMessageId));
  builder.add(QStringLiteral("m_textMessages.size()"), QString::number(m_textMessages.size()));
  builder.add(QStringLiteral("m_attachments.size()"), QString::number(m_attachments.size()));
  builder.add(QStringLiteral("m_commentCountByMessageId.size()"),
              QString::number(m_commentCountByMessageId.size()));
  return builder.toString();
}

}  // namespace client_server_protocol

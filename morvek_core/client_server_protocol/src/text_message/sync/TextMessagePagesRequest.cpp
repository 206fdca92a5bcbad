/*
 * Asks for the page list of one room, split by a given page size, and converts that request to and
 * from an argument list. The page size is optional on reading but is written every time, so a list
 * made by toArgs has three items and reads back with its own size.
 */
#include "text_message/sync/TextMessagePagesRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

namespace {
// Applies to reading alone: the null request keeps the member's initial 0, not this value.
constexpr qint32 kDefaultTextMessagesPerPage = 10;
}  // namespace

TextMessagePagesRequest::TextMessagePagesRequest() : Request(NetworkMessageType::TextMessagePagesRequest) {}

TextMessagePagesRequest::TextMessagePagesRequest(qint32 requestId, qint64 roomId, qint32 textMessagesPerPage)
    : Request(NetworkMessageType::TextMessagePagesRequest, requestId),
      m_roomId(roomId),
      m_textMessagesPerPage(textMessagesPerPage) {}

TextMessagePagesRequest TextMessagePagesRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  // The list [7, 42] gives a page size of 10 and [7, 42, 25] gives 25. With a fourth item the
  // exact count no longer matches, so the size is 10 again.
  const qint32 textMessagesPerPage =
      reader.readOptional<qint32>(OptionalItemTest::Exactly, kDefaultTextMessagesPerPage);
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::TextMessagePagesRequest, args);
    return TextMessagePagesRequest();
  }
  return TextMessagePagesRequest(requestId, roomId, textMessagesPerPage);
}

ArgList TextMessagePagesRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt32(m_textMessagesPerPage);
  return args;
}

QString TextMessagePagesRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("isNull()"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_textMessagesPerPage"), QString::number(m_textMessagesPerPage));
  return builder.toString();
}

}  // namespace client_server_protocol

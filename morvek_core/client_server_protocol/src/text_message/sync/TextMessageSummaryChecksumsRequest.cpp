/*
 * Asks for the summary checksums of the user's rooms and converts the request to and from an
 * argument list. It names no room, so the page size is its sole content beside the request id.
 * Reading accepts a list without that size, while toArgs writes it each time.
 */
#include "text_message/sync/TextMessageSummaryChecksumsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

namespace {
// Stands in for a page size that fromArgs does not take from the list. A null request holds 0
// instead.
constexpr qint32 kDefaultTextMessagesPerChecksumPage = 10;
}  // namespace

TextMessageSummaryChecksumsRequest::TextMessageSummaryChecksumsRequest()
    : Request(NetworkMessageType::TextMessageSummaryChecksumsRequest) {}

TextMessageSummaryChecksumsRequest::TextMessageSummaryChecksumsRequest(qint32 requestId, qint32 textMessagesPerPage)
    : Request(NetworkMessageType::TextMessageSummaryChecksumsRequest, requestId), m_textMessagesPerPage(textMessagesPerPage) {}

TextMessageSummaryChecksumsRequest TextMessageSummaryChecksumsRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // Here the exact count is two: [7] gives 10, [7, 50] gives 50, and a list of three items gives
  // 10. Adding an item to this message would therefore change how the size is read.
  const qint32 textMessagesPerPage =
      reader.readOptional<qint32>(OptionalItemTest::Exactly, kDefaultTextMessagesPerChecksumPage);
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::TextMessageSummaryChecksumsRequest, args);
    return TextMessageSummaryChecksumsRequest();
  }
  return TextMessageSummaryChecksumsRequest(requestId, textMessagesPerPage);
}

ArgList TextMessageSummaryChecksumsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt32(m_textMessagesPerPage);
  return args;
}

QString TextMessageSummaryChecksumsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("isNull()"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_textMessagesPerPage"), QString::number(m_textMessagesPerPage));
  return builder.toString();
}

}  // namespace client_server_protocol

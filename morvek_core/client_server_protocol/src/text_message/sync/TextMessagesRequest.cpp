/*
 * Asks for text messages by a set of ids and converts the request to and from an argument list.
 * The ids travel as one byte block, which fromArgs holds against a cap before it turns the block
 * into a set.
 */
#include "text_message/sync/TextMessagesRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "core/RequestIdListCap.h"
#include "impl/EntitySyncForms.h"

namespace client_server_protocol {

TextMessagesRequest::TextMessagesRequest() : Request(NetworkMessageType::TextMessagesRequest) {}

TextMessagesRequest::TextMessagesRequest(qint32 requestId, const FlatSet<qint64> &textMessageIds)
    : Request(NetworkMessageType::TextMessagesRequest, requestId), m_textMessageIds(textMessageIds) {}

TextMessagesRequest TextMessagesRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray idBytes = reader.read<QByteArray>();
  // The cap is tested on the raw bytes, so an oversized block is refused before a set is built
  // from it. It is refused whole, not cut to the cap.
  if (reader.hasError() || isByteFormOverIdListCap(idBytes)) {
    logWrongArgs(NetworkMessageType::TextMessagesRequest, args);
    return TextMessagesRequest();
  }
  // This step has no failure result: with 8-byte records, a block of 20 bytes gives two ids and
  // the last 4 bytes are ignored.
  return TextMessagesRequest(requestId,
      client_server_protocol_impl::entityIdListFromByteArray(idBytes));
}

ArgList TextMessagesRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(client_server_protocol_impl::entityIdListToByteArray(m_textMessageIds));
  return args;
}

QString TextMessagesRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_textMessageIds.size()"), QString::number(m_textMessageIds.size()));
  return builder.toString();
}

}  // namespace client_server_protocol

/*
 * Asks about a range of message ids in one room, and carries that range as two separate integers.
 * fromArgs joins them into an EntityIdRange, and toArgs takes the range apart again through its
 * accessors. The result is a list of four items, all of which must be readable, or the request is
 * logged and replaced by the null one.
 */
#include "text_message/sync/TextMessageIdToLastModifiedRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

TextMessageIdToLastModifiedRequest::TextMessageIdToLastModifiedRequest()
    : Request(NetworkMessageType::TextMessageIdToLastModifiedRequest) {}

TextMessageIdToLastModifiedRequest::TextMessageIdToLastModifiedRequest(qint32 requestId, qint64 roomId,
                                                       const EntityIdRange &textMessageIdRange)
    : Request(NetworkMessageType::TextMessageIdToLastModifiedRequest, requestId),
      m_roomId(roomId),
      m_textMessageIdRange(textMessageIdRange) {}

TextMessageIdToLastModifiedRequest TextMessageIdToLastModifiedRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  // The room id and both ends of the range are three qint64 items in a row, so a wrong order would
  // pass the type checks. It has to match toArgs: room, first id, last id.
  const qint64 firstId = reader.read<qint64>();
  const qint64 lastId = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::TextMessageIdToLastModifiedRequest, args);
    return TextMessageIdToLastModifiedRequest();
  }
  return TextMessageIdToLastModifiedRequest(requestId, roomId, EntityIdRange(firstId, lastId));
}

ArgList TextMessageIdToLastModifiedRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64(m_textMessageIdRange.firstEntityId());
  args.addInt64(m_textMessageIdRange.lastEntityId());
  return args;
}

QString TextMessageIdToLastModifiedRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  // The range formats itself, so its two ends appear as one entry here although they are two items
  // on the wire.
  builder.add(QStringLiteral("m_textMessageIdRange.toString()"), m_textMessageIdRange.toString());
  return builder.toString();
}

}  // namespace client_server_protocol

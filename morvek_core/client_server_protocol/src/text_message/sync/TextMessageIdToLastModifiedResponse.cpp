/*
 * Carries the last-modified values of one room's text messages over a requested id range, and
 * converts them to and from an argument list. toArgs and fromArgs mirror each other and must keep
 * the same item order, because the reader takes the items one after another without an index. The
 * range travels as two Int64 items and the map as one byte block, so fromArgs rebuilds both before
 * it calls the full constructor.
 */
#include "text_message/sync/TextMessageIdToLastModifiedResponse.h"

#include <QMap>

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/NetworkMessageUtil.h"

namespace client_server_protocol {

using client_server_protocol_impl::NetworkMessageUtil;

TextMessageIdToLastModifiedResponse::TextMessageIdToLastModifiedResponse()
    : Response(NetworkMessageType::TextMessageIdToLastModifiedResponse) {}

// The error is a default ResponseError because the argument list has no item for one: an error set
// here would be lost in toArgs.
TextMessageIdToLastModifiedResponse::TextMessageIdToLastModifiedResponse(
    qint32 requestId, qint64 roomId, const EntityIdRange &requestedTextMessageIdRange,
    const EntityIdToLastModifiedMap &textMessageIdToLastModifiedMap)
    : Response(NetworkMessageType::TextMessageIdToLastModifiedResponse, requestId, ResponseError()),
      m_roomId(roomId),
      m_requestedTextMessageIdRange(requestedTextMessageIdRange),
      m_textMessageIdToLastModifiedMap(textMessageIdToLastModifiedMap) {}

TextMessageIdToLastModifiedResponse TextMessageIdToLastModifiedResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const qint64 firstId = reader.read<qint64>();
  const qint64 lastId = reader.read<qint64>();
  const QByteArray mapBytes = reader.read<QByteArray>();
  QMap<qint64, qint64> pairs;
  // hasError() is asked once, after the five reads, and stands first so that mapBytes is decoded
  // only when each item was read. Either failure is logged with the whole list and gives the null
  // response, not a partly filled one.
  if (reader.hasError() || !NetworkMessageUtil::fromByteArray(mapBytes, &pairs)) {
    logWrongArgs(NetworkMessageType::TextMessageIdToLastModifiedResponse, args);
    return TextMessageIdToLastModifiedResponse();
  }
  return TextMessageIdToLastModifiedResponse(requestId, roomId, EntityIdRange(firstId, lastId),
      EntityIdToLastModifiedMap(pairs));
}

ArgList TextMessageIdToLastModifiedResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64(m_requestedTextMessageIdRange.firstEntityId());
  args.addInt64(m_requestedTextMessageIdRange.lastEntityId());
  // Must stay paired with the fromByteArray call in fromArgs. At 16 bytes a record, three pairs
  // make a block of 48 bytes.
  args.addByteArray(NetworkMessageUtil::toByteArray(m_textMessageIdToLastModifiedMap.map()));
  return args;
}

QString TextMessageIdToLastModifiedResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_requestedTextMessageIdRange.toString()"), m_requestedTextMessageIdRange.toString());
  builder.add(QStringLiteral("m_textMessageIdToLastModifiedMap.toString()"),
              m_textMessageIdToLastModifiedMap.toString());
  return builder.toString();
}

}  // namespace client_server_protocol

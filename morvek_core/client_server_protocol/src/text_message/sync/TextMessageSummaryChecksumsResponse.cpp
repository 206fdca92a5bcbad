/*
 * Carries one checksum for each room id in a map and converts it to and from an argument list. The
 * whole map is a single byte block, so the list has two items for one room or for many. fromArgs
 * decodes the block into a local map and builds the response after that has succeeded.
 */
#include "text_message/sync/TextMessageSummaryChecksumsResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/EntitySyncForms.h"
#include "impl/NetworkMessageUtil.h"

namespace client_server_protocol {

using client_server_protocol_impl::NetworkMessageUtil;

TextMessageSummaryChecksumsResponse::TextMessageSummaryChecksumsResponse()
    : Response(NetworkMessageType::TextMessageSummaryChecksumsResponse) {}

TextMessageSummaryChecksumsResponse::TextMessageSummaryChecksumsResponse(
    qint32 requestId, const QMap<qint64, QByteArray> &roomIdToChecksumMap)
    : Response(NetworkMessageType::TextMessageSummaryChecksumsResponse, requestId, ResponseError()),
      m_roomIdToChecksumMap(roomIdToChecksumMap) {}

TextMessageSummaryChecksumsResponse TextMessageSummaryChecksumsResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray mapBytes = reader.read<QByteArray>();
  QMap<qint64, QByteArray> roomIdToChecksumMap;
  // A reader error skips the decoding. A block that does not decode is treated like a missing
  // item: the list is logged and the null response, with an empty map, is returned.
  if (reader.hasError() || !NetworkMessageUtil::fromByteArray(mapBytes, &roomIdToChecksumMap)) {
    logWrongArgs(NetworkMessageType::TextMessageSummaryChecksumsResponse, args);
    return TextMessageSummaryChecksumsResponse();
  }
  return TextMessageSummaryChecksumsResponse(requestId, roomIdToChecksumMap);
}

ArgList TextMessageSummaryChecksumsResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // The overload is chosen by the map's type, QMap<qint64, QByteArray>, and fromArgs must decode
  // into that same type.
  args.addByteArray(NetworkMessageUtil::toByteArray(m_roomIdToChecksumMap));
  return args;
}

QString TextMessageSummaryChecksumsResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  // A QMap has no toString() of its own, so a shared helper forms the text.
  builder.add(QStringLiteral("m_roomIdToChecksumMap"),
              client_server_protocol_impl::roomIdToChecksumMapToString(m_roomIdToChecksumMap));
  return builder.toString();
}

}  // namespace client_server_protocol

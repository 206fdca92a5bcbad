/*
 * Converts the answer to a range request to and from five items: four integers and one byte array
 * that packs the whole map. Reading therefore takes two stages, first the items and then the pairs
 * inside the array, and a failure in either gives a null response. The requested range travels
 * along with the pairs.
 */
#include "attachment/AttachmentIdToLastModifiedResponse.h"

#include <QMap>

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/NetworkMessageUtil.h"

namespace client_server_protocol {

using client_server_protocol_impl::NetworkMessageUtil;

AttachmentIdToLastModifiedResponse::AttachmentIdToLastModifiedResponse()
    : Response(NetworkMessageType::AttachmentIdToLastModifiedResponse) {}

// The default ResponseError stands for success; toArgs has no item for an error.
AttachmentIdToLastModifiedResponse::AttachmentIdToLastModifiedResponse(
    qint32 requestId, qint64 roomId, const EntityIdRange &requestedAttachmentIdRange,
    const EntityIdToLastModifiedMap &attachmentIdToLastModifiedMap)
    : Response(NetworkMessageType::AttachmentIdToLastModifiedResponse, requestId, ResponseError()),
      m_roomId(roomId),
      m_requestedAttachmentIdRange(requestedAttachmentIdRange),
      m_attachmentIdToLastModifiedMap(attachmentIdToLastModifiedMap) {}

AttachmentIdToLastModifiedResponse AttachmentIdToLastModifiedResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const qint64 firstId = reader.read<qint64>();
  const qint64 lastId = reader.read<qint64>();
  const QByteArray mapBytes = reader.read<QByteArray>();
  QMap<qint64, qint64> pairs;
  // The order matters: the array is unpacked only when all five items were read, so mapBytes holds
  // a real item by then. Bytes that do not unpack reject the whole message, not just the map.
  if (reader.hasError() || !NetworkMessageUtil::fromByteArray(mapBytes, &pairs)) {
    logWrongArgs(NetworkMessageType::AttachmentIdToLastModifiedResponse, args);
    return AttachmentIdToLastModifiedResponse();
  }
  return AttachmentIdToLastModifiedResponse(requestId, roomId, EntityIdRange(firstId, lastId),
      EntityIdToLastModifiedMap(pairs));
}

ArgList AttachmentIdToLastModifiedResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64(m_requestedAttachmentIdRange.firstEntityId());
  args.addInt64(m_requestedAttachmentIdRange.lastEntityId());
  // Packs the pairs into one item, so the list has five items whatever the size of the map; two
  // pairs take 32 bytes.
  args.addByteArray(NetworkMessageUtil::toByteArray(m_attachmentIdToLastModifiedMap.map()));
  return args;
}

QString AttachmentIdToLastModifiedResponse::toString() const {
  // The base class text goes in first, so the fields kept by Response are not added again here.
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_requestedAttachmentIdRange.toString()"), m_requestedAttachmentIdRange.toString());
  builder.add(QStringLiteral("m_attachmentIdToLastModifiedMap.toString()"),
              m_attachmentIdToLastModifiedMap.toString());
  return builder.toString();
}

}  // namespace client_server_protocol

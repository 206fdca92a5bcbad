/*
 * Converts a request for a range of attachment ids to and from a flat list of four integers. The
 * range object never travels as one item: toArgs splits it into its two ends and fromArgs joins
 * them again, so both must keep the same order. Request holds the request id, which is why it is
 * read through requestId().
 */
#include "attachment/AttachmentIdToLastModifiedRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

AttachmentIdToLastModifiedRequest::AttachmentIdToLastModifiedRequest()
    : Request(NetworkMessageType::AttachmentIdToLastModifiedRequest) {}

AttachmentIdToLastModifiedRequest::AttachmentIdToLastModifiedRequest(qint32 requestId, qint64 roomId,
                                                       const EntityIdRange &attachmentIdRange)
    : Request(NetworkMessageType::AttachmentIdToLastModifiedRequest, requestId),
      m_roomId(roomId),
      m_attachmentIdRange(attachmentIdRange) {}

AttachmentIdToLastModifiedRequest AttachmentIdToLastModifiedRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const qint64 firstId = reader.read<qint64>();
  const qint64 lastId = reader.read<qint64>();
  // One check after all four reads is enough, since the values are used only below it.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::AttachmentIdToLastModifiedRequest, args);
    return AttachmentIdToLastModifiedRequest();
  }
  // The ends are not compared or swapped: 9 and 4 give a range from 9 to 4.
  return AttachmentIdToLastModifiedRequest(requestId, roomId, EntityIdRange(firstId, lastId));
}

ArgList AttachmentIdToLastModifiedRequest::toArgs() const {
  ArgList args;
  // Request 7 for room 5 and ids 10 to 20 becomes [7, 5, 10, 20], the first item 32 bits wide and
  // the others 64.
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64(m_attachmentIdRange.firstEntityId());
  args.addInt64(m_attachmentIdRange.lastEntityId());
  return args;
}

QString AttachmentIdToLastModifiedRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_attachmentIdRange.toString()"), m_attachmentIdRange.toString());
  return builder.toString();
}

}  // namespace client_server_protocol

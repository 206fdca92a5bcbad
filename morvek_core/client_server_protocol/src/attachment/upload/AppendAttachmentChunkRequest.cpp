/*
 * Converts one chunk of an upload between a request object and the argument list that crosses the
 * network. toArgs and fromArgs mirror each other item by item, so a change to the layout in one
 * needs the same change in the other. A list that cannot be read ends as a default-constructed
 * request and a log line.
 */
#include "attachment/upload/AppendAttachmentChunkRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

AppendAttachmentChunkRequest::AppendAttachmentChunkRequest()
    : Request(NetworkMessageType::AppendAttachmentChunkRequest) {}

// The offset has to match the bytes already stored: with 4096 stored, a 1024-byte chunk belongs at
// 4096 and the one after it at 5120.
AppendAttachmentChunkRequest::AppendAttachmentChunkRequest(qint32 requestId, qint64 attachmentId,
                                                           qint64 chunkOffset,
                                                           const QByteArray &chunkData)
    : Request(NetworkMessageType::AppendAttachmentChunkRequest, requestId),
      m_attachmentId(attachmentId),
      m_chunkOffset(chunkOffset),
      m_chunkData(chunkData) {}

AppendAttachmentChunkRequest AppendAttachmentChunkRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // Each read is its own statement because C++ leaves the evaluation order of call arguments
  // unspecified, and the items must be taken in the order toArgs adds them.
  const qint32 requestId = reader.read<qint32>();
  const qint64 attachmentId = reader.read<qint64>();
  const qint64 chunkOffset = reader.read<qint64>();
  const QByteArray chunkData = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::AppendAttachmentChunkRequest, args);
    return AppendAttachmentChunkRequest();
  }
  return AppendAttachmentChunkRequest(requestId, attachmentId, chunkOffset, chunkData);
}

ArgList AppendAttachmentChunkRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_attachmentId);
  args.addInt64(m_chunkOffset);
  args.addByteArray(m_chunkData);
  return args;
}

QString AppendAttachmentChunkRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_attachmentId"), QString::number(m_attachmentId));
  builder.add(QStringLiteral("m_chunkOffset"), QString::number(m_chunkOffset));
  builder.add(QStringLiteral("m_chunkData.size()"), QString::number(m_chunkData.size()));
  return builder.toString();
}

}  // namespace client_server_protocol

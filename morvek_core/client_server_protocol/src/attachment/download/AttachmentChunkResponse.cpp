/*
 * Returns a slice of an attachment's file together with the attachment id and offset it belongs
 * to, so the receiver can place the bytes without looking up the request. The error travels as its
 * own item beside the data. All five items are required, and a list that fails to read is logged
 * and becomes the null response.
 */
#include "attachment/download/AttachmentChunkResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

AttachmentChunkResponse::AttachmentChunkResponse()
    : Response(NetworkMessageType::AttachmentChunkResponse) {}

AttachmentChunkResponse::AttachmentChunkResponse(qint32 requestId, const ResponseError &error,
                                                 qint64 attachmentId, qint64 offset,
                                                 const QByteArray &data)
    : Response(NetworkMessageType::AttachmentChunkResponse, requestId, error),
      m_attachmentId(attachmentId),
      m_offset(offset),
      m_data(data) {}

AttachmentChunkResponse AttachmentChunkResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  const qint64 attachmentId = reader.read<qint64>();
  const qint64 offset = reader.read<qint64>();
  // The bytes are taken as they are, and no separate length is sent: the size of the array is the
  // length of the slice. An empty array is a valid item.
  const QByteArray data = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::AttachmentChunkResponse, args);
    return AttachmentChunkResponse();
  }
  return AttachmentChunkResponse(requestId, ResponseError::fromByteArray(errorBytes), attachmentId,
                                 offset, data);
}

ArgList AttachmentChunkResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  args.addInt64(m_attachmentId);
  args.addInt64(m_offset);
  args.addByteArray(m_data);
  return args;
}

QString AttachmentChunkResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_attachmentId"), QString::number(m_attachmentId));
  builder.add(QStringLiteral("m_offset"), QString::number(m_offset));
  // Gives the size instead of the content, since a slice may be large and binary.
  builder.add(QStringLiteral("m_data.size()"), QString::number(m_data.size()));
  return builder.toString();
}

}  // namespace client_server_protocol

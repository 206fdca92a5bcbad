#include "attachment/thumbnail/SetAttachmentThumbnailRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SetAttachmentThumbnailRequest::SetAttachmentThumbnailRequest()
    : Request(NetworkMessageType::SetAttachmentThumbnailRequest) {}

SetAttachmentThumbnailRequest::SetAttachmentThumbnailRequest(qint32 requestId, qint64 attachmentId,
                                                             const QByteArray &thumbnailImageData)
    : Request(NetworkMessageType::SetAttachmentThumbnailRequest, requestId),
      m_attachmentId(attachmentId),
      m_thumbnailImageData(thumbnailImageData) {}

SetAttachmentThumbnailRequest SetAttachmentThumbnailRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 attachmentId = reader.read<qint64>();
  const QByteArray thumbnailImageData = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetAttachmentThumbnailRequest, args);
    return SetAttachmentThumbnailRequest();
  }
  return SetAttachmentThumbnailRequest(requestId, attachmentId, thumbnailImageData);
}

ArgList SetAttachmentThumbnailRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_attachmentId);
  args.addByteArray(m_thumbnailImageData);
  return args;
}

QString SetAttachmentThumbnailRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("isNull()"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_attachmentId"), QString::number(m_attachmentId));
  builder.add(QStringLiteral("m_thumbnailImageData.length()"),
              QString::number(m_thumbnailImageData.length()));
  return builder.toString();
}

}  // namespace client_server_protocol

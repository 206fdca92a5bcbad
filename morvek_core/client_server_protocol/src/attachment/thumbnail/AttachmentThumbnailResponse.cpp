#include "attachment/thumbnail/AttachmentThumbnailResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

AttachmentThumbnailResponse::AttachmentThumbnailResponse()
    : Response(NetworkMessageType::AttachmentThumbnailResponse) {}

AttachmentThumbnailResponse::AttachmentThumbnailResponse(qint32 requestId,
                                                         const ResponseError &error,
                                                         qint64 attachmentId,
                                                         const QByteArray &thumbnailImageData)
    : Response(NetworkMessageType::AttachmentThumbnailResponse, requestId, error),
      m_attachmentId(attachmentId),
      m_thumbnailImageData(thumbnailImageData) {}

AttachmentThumbnailResponse AttachmentThumbnailResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  const qint64 attachmentId = reader.read<qint64>();
  const QByteArray thumbnailImageData = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::AttachmentThumbnailResponse, args);
    return AttachmentThumbnailResponse();
  }
  return AttachmentThumbnailResponse(requestId, ResponseError::fromByteArray(errorBytes),
                                     attachmentId, thumbnailImageData);
}

ArgList AttachmentThumbnailResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  args.addInt64(m_attachmentId);
  args.addByteArray(m_thumbnailImageData);
  return args;
}

QString AttachmentThumbnailResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_attachmentId"), QString::number(m_attachmentId));
  builder.add(QStringLiteral("m_thumbnailImageData.length()"),
              QString::number(m_thumbnailImageData.length()));
  return builder.toString();
}

}  // namespace client_server_protocol

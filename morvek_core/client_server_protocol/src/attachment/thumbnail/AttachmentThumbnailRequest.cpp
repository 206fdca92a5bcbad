#include "attachment/thumbnail/AttachmentThumbnailRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

AttachmentThumbnailRequest::AttachmentThumbnailRequest()
    : Request(NetworkMessageType::AttachmentThumbnailRequest) {}

AttachmentThumbnailRequest::AttachmentThumbnailRequest(qint32 requestId, qint64 attachmentId)
    : Request(NetworkMessageType::AttachmentThumbnailRequest, requestId),
      m_attachmentId(attachmentId) {}

AttachmentThumbnailRequest AttachmentThumbnailRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 attachmentId = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::AttachmentThumbnailRequest, args);
    return AttachmentThumbnailRequest();
  }
  return AttachmentThumbnailRequest(requestId, attachmentId);
}

ArgList AttachmentThumbnailRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_attachmentId);
  return args;
}

QString AttachmentThumbnailRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_attachmentId"), QString::number(m_attachmentId));
  return builder.toString();
}

}  // namespace client_server_protocol

#include "attachment/update/SetAttachmentFileChecksumRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SetAttachmentFileChecksumRequest::SetAttachmentFileChecksumRequest()
    : Request(NetworkMessageType::SetAttachmentFileChecksumRequest) {}

SetAttachmentFileChecksumRequest::SetAttachmentFileChecksumRequest(
    qint32 requestId, qint64 attachmentId, const QByteArray &attachmentFileChecksum)
    : Request(NetworkMessageType::SetAttachmentFileChecksumRequest, requestId),
      m_attachmentId(attachmentId),
      m_attachmentFileChecksum(attachmentFileChecksum) {}

SetAttachmentFileChecksumRequest SetAttachmentFileChecksumRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 attachmentId = reader.read<qint64>();
  const QByteArray attachmentFileChecksum = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetAttachmentFileChecksumRequest, args);
    return SetAttachmentFileChecksumRequest();
  }
  return SetAttachmentFileChecksumRequest(requestId, attachmentId, attachmentFileChecksum);
}

ArgList SetAttachmentFileChecksumRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_attachmentId);
  args.addByteArray(m_attachmentFileChecksum);
  return args;
}

QString SetAttachmentFileChecksumRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("isNull()"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_attachmentId"), QString::number(m_attachmentId));
  builder.addByteArray(QStringLiteral("m_attachmentFileChecksum"), m_attachmentFileChecksum);
  return builder.toString();
}

}  // namespace client_server_protocol

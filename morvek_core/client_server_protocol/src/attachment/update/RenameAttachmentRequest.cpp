#include "attachment/update/RenameAttachmentRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

RenameAttachmentRequest::RenameAttachmentRequest()
    : Request(NetworkMessageType::RenameAttachmentRequest) {}

RenameAttachmentRequest::RenameAttachmentRequest(qint32 requestId, qint64 attachmentId,
                                                 const QString &attachmentFileName)
    : Request(NetworkMessageType::RenameAttachmentRequest, requestId),
      m_attachmentId(attachmentId),
      m_attachmentFileName(attachmentFileName) {}

RenameAttachmentRequest RenameAttachmentRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 attachmentId = reader.read<qint64>();
  const QString attachmentFileName = reader.read<QString>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::RenameAttachmentRequest, args);
    return RenameAttachmentRequest();
  }
  return RenameAttachmentRequest(requestId, attachmentId, attachmentFileName);
}

ArgList RenameAttachmentRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_attachmentId);
  args.addString(m_attachmentFileName);
  return args;
}

QString RenameAttachmentRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_attachmentId"), QString::number(m_attachmentId));
  builder.add(QStringLiteral("m_attachmentFileName"), m_attachmentFileName);
  return builder.toString();
}

}  // namespace client_server_protocol

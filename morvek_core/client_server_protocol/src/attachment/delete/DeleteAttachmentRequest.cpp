/*
 * Asks for one attachment to be deleted, naming it by id, and converts that request to and from a
 * two-item argument list. Both items are required; if either can't be read, the list is logged and
 * the null request comes back.
 */
#include "attachment/delete/DeleteAttachmentRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

DeleteAttachmentRequest::DeleteAttachmentRequest()
    : Request(NetworkMessageType::DeleteAttachmentRequest) {}

DeleteAttachmentRequest::DeleteAttachmentRequest(qint32 requestId, qint64 attachmentId)
    : Request(NetworkMessageType::DeleteAttachmentRequest, requestId),
      m_attachmentId(attachmentId) {}

DeleteAttachmentRequest DeleteAttachmentRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // Whether such an attachment exists isn't tested here; any qint64 is accepted.
  const qint64 attachmentId = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::DeleteAttachmentRequest, args);
    return DeleteAttachmentRequest();
  }
  return DeleteAttachmentRequest(requestId, attachmentId);
}

ArgList DeleteAttachmentRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_attachmentId);
  return args;
}

// The text holds the null flag and the attachment id, without the request id.
QString DeleteAttachmentRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_attachmentId"), QString::number(m_attachmentId));
  return builder.toString();
}

}  // namespace client_server_protocol

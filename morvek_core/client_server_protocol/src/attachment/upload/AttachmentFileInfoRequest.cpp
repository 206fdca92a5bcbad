/*
 * Asks about the stored file of one attachment, and converts that question to and from an argument
 * list. Beyond the request id it carries just the attachment id; the answer comes back as an
 * AttachmentFileInfoResponse.
 */
#include "attachment/upload/AttachmentFileInfoRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

AttachmentFileInfoRequest::AttachmentFileInfoRequest()
    : Request(NetworkMessageType::AttachmentFileInfoRequest) {}

AttachmentFileInfoRequest::AttachmentFileInfoRequest(qint32 requestId, qint64 attachmentId)
    : Request(NetworkMessageType::AttachmentFileInfoRequest, requestId),
      m_attachmentId(attachmentId) {}

AttachmentFileInfoRequest AttachmentFileInfoRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // The request id comes first, as toArgs writes it. The two items differ in width, Int32 and then
  // Int64, so the read types have to follow the same order.
  const qint32 requestId = reader.read<qint32>();
  const qint64 attachmentId = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::AttachmentFileInfoRequest, args);
    // An id that was read before the failure is dropped too, so the caller never gets a
    // half-filled request.
    return AttachmentFileInfoRequest();
  }
  return AttachmentFileInfoRequest(requestId, attachmentId);
}

ArgList AttachmentFileInfoRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_attachmentId);
  return args;
}

QString AttachmentFileInfoRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_attachmentId"), QString::number(m_attachmentId));
  return builder.toString();
}

}  // namespace client_server_protocol

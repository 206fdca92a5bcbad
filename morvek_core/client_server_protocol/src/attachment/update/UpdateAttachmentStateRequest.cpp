#include "attachment/update/UpdateAttachmentStateRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

UpdateAttachmentStateRequest::UpdateAttachmentStateRequest()
    : Request(NetworkMessageType::UpdateAttachmentStateRequest) {}

UpdateAttachmentStateRequest::UpdateAttachmentStateRequest(qint32 requestId, qint64 attachmentId,
                                                           AttachmentState attachmentState)
    : Request(NetworkMessageType::UpdateAttachmentStateRequest, requestId),
      m_attachmentId(attachmentId),
      m_attachmentState(attachmentState) {}

UpdateAttachmentStateRequest UpdateAttachmentStateRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 attachmentId = reader.read<qint64>();
  const qint8 state = reader.read<qint8>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UpdateAttachmentStateRequest, args);
    return UpdateAttachmentStateRequest();
  }
  return UpdateAttachmentStateRequest(requestId, attachmentId, AttachmentState::fromInt(state));
}

ArgList UpdateAttachmentStateRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_attachmentId);
  args.addInt8(m_attachmentState.toInt());
  return args;
}

QString UpdateAttachmentStateRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_attachmentId"), QString::number(m_attachmentId));
  builder.add(QStringLiteral("m_attachmentState.name()"), m_attachmentState.name());
  return builder.toString();
}

}  // namespace client_server_protocol

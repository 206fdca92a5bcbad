#include "attachment/move_to_another_text_message/MoveAttachmentToAnotherTextMessageRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

MoveAttachmentToAnotherTextMessageRequest::MoveAttachmentToAnotherTextMessageRequest()
    : Request(NetworkMessageType::MoveAttachmentToAnotherTextMessageRequest) {}

MoveAttachmentToAnotherTextMessageRequest::MoveAttachmentToAnotherTextMessageRequest(
    qint32 requestId, qint64 attachmentIdToBeMoved, qint64 textMessageIdToMoveInto)
    : Request(NetworkMessageType::MoveAttachmentToAnotherTextMessageRequest, requestId),
      m_attachmentIdToBeMoved(attachmentIdToBeMoved),
      m_textMessageIdToMoveInto(textMessageIdToMoveInto) {}

MoveAttachmentToAnotherTextMessageRequest MoveAttachmentToAnotherTextMessageRequest::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 attachmentIdToBeMoved = reader.read<qint64>();
  const qint64 textMessageIdToMoveInto = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::MoveAttachmentToAnotherTextMessageRequest, args);
    return MoveAttachmentToAnotherTextMessageRequest();
  }
  return MoveAttachmentToAnotherTextMessageRequest(requestId, attachmentIdToBeMoved,
                                                   textMessageIdToMoveInto);
}

ArgList MoveAttachmentToAnotherTextMessageRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_attachmentIdToBeMoved);
  args.addInt64(m_textMessageIdToMoveInto);
  return args;
}

QString MoveAttachmentToAnotherTextMessageRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_attachmentIdToBeMoved"), QString::number(m_attachmentIdToBeMoved));
  builder.add(QStringLiteral("m_textMessageIdToMoveInto"),
              QString::number(m_textMessageIdToMoveInto));
  return builder.toString();
}

}  // namespace client_server_protocol

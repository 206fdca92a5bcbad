/*
 * Announces that an attachment is gone, carrying just its id through a one-item argument list. A
 * list whose id can't be read is logged and becomes the null event.
 */
#include "attachment/delete/AttachmentDeletedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

// The true flag marks the event as null. The id stays 0 here, but an event built with id 0 is not
// null, so test isNull() and not the id.
AttachmentDeletedEvent::AttachmentDeletedEvent()
    : NetworkMessage(NetworkMessageType::AttachmentDeletedEvent, true) {}

AttachmentDeletedEvent::AttachmentDeletedEvent(qint64 attachmentId)
    : NetworkMessage(NetworkMessageType::AttachmentDeletedEvent, false),
      m_attachmentId(attachmentId) {}

AttachmentDeletedEvent AttachmentDeletedEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint64 attachmentId = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::AttachmentDeletedEvent, args);
    return AttachmentDeletedEvent();
  }
  return AttachmentDeletedEvent(attachmentId);
}

ArgList AttachmentDeletedEvent::toArgs() const {
  ArgList args;
  args.addInt64(m_attachmentId);
  return args;
}

QString AttachmentDeletedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_attachmentId"), QString::number(m_attachmentId));
  return builder.toString();
}

}  // namespace client_server_protocol

#include "attachment/update/AttachmentChangedEvent.h"

#include <QByteArray>

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/AttachmentSerializer.h"

namespace client_server_protocol {

AttachmentChangedEvent::AttachmentChangedEvent()
    : NetworkMessage(NetworkMessageType::AttachmentChangedEvent, true) {}

AttachmentChangedEvent::AttachmentChangedEvent(const Attachment &attachment)
    : NetworkMessage(NetworkMessageType::AttachmentChangedEvent, false), m_attachment(attachment) {}

AttachmentChangedEvent AttachmentChangedEvent::fromArgs(const ArgList &args) {
  QByteArray bytes;
  Attachment attachment;
  if (!args.getByteArray(0, &bytes) || !AttachmentSerializer::fromByteArray(bytes, &attachment)) {
    logWrongArgs(NetworkMessageType::AttachmentChangedEvent, args);
    return AttachmentChangedEvent();
  }
  return AttachmentChangedEvent(attachment);
}

ArgList AttachmentChangedEvent::toArgs() const {
  ArgList args;
  args.addByteArray(AttachmentSerializer::toByteArray(m_attachment));
  return args;
}

QString AttachmentChangedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_attachment.toString()"), m_attachment.toString());
  return builder.toString();
}

}  // namespace client_server_protocol

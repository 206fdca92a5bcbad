/*
 * Announces a new attachment by sending its whole record as the single item of the list. It is an
 * event and not a response, so there is no request id to match it with. The base class flag tells
 * a null event from a real one, and fromArgs returns the null one after logging a bad list.
 */
#include "attachment/create/AttachmentCreatedEvent.h"

#include <QByteArray>

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/AttachmentSerializer.h"

namespace client_server_protocol {

AttachmentCreatedEvent::AttachmentCreatedEvent()
    : NetworkMessage(NetworkMessageType::AttachmentCreatedEvent, true) {}

AttachmentCreatedEvent::AttachmentCreatedEvent(const Attachment &attachment)
    : NetworkMessage(NetworkMessageType::AttachmentCreatedEvent, false), m_attachment(attachment) {}

AttachmentCreatedEvent AttachmentCreatedEvent::fromArgs(const ArgList &args) {
  QByteArray bytes;
  Attachment attachment;
  // Item 0 is fetched directly, without a MessageArgsReader. The serializer runs only if that item
  // is a byte array.
  if (!args.getByteArray(0, &bytes) || !AttachmentSerializer::fromByteArray(bytes, &attachment)) {
    logWrongArgs(NetworkMessageType::AttachmentCreatedEvent, args);
    return AttachmentCreatedEvent();
  }
  return AttachmentCreatedEvent(attachment);
}

ArgList AttachmentCreatedEvent::toArgs() const {
  ArgList args;
  args.addByteArray(AttachmentSerializer::toByteArray(m_attachment));
  return args;
}

QString AttachmentCreatedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_attachment.toString()"), m_attachment.toString());
  return builder.toString();
}

}  // namespace client_server_protocol

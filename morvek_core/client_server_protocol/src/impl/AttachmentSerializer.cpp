/*
 * Converts attachments, single or in sets, to bytes and back. A single one becomes an argument
 * list of ten items in a fixed order, and a set becomes a list whose items are those single forms.
 * Reading goes through the shared entity helpers, which log a broken form and leave the output as
 * it was.
 */
#include "impl/AttachmentSerializer.h"

#include "impl/EntityForms.h"

namespace client_server_protocol {

using client_server_protocol_impl::readElementForms;
using client_server_protocol_impl::readEntityForm;
using client_server_protocol_impl::writeElementForms;

QByteArray AttachmentSerializer::toByteArray(const Attachment &attachment) {
  if (attachment.isNull()) {
    return {};
  }
  ArgList args;
  args.addInt64(attachment.attachmentId());
  args.addInt64(attachment.textMessageId());
  args.addInt64(attachment.roomId());
  args.addInt8(static_cast<qint8>(attachment.attachmentState().toInt()));
  args.addString(attachment.fileName());
  args.addInt64(attachment.fileSize());
  args.addByteArray(attachment.fileChecksum());
  args.addByteArray(attachment.properties().toByteArray());
  args.addInt64(attachment.createdUtcMillis());
  args.addInt64(attachment.lastModifiedUtcMillis());
  return args.toByteArray();
}

bool AttachmentSerializer::fromByteArray(const QByteArray &bytes, Attachment *attachment) {
  // The reads are separate statements because C++ does not fix the order in which constructor
  // arguments are evaluated, and the items must be taken in the order of toByteArray.
  return readEntityForm(bytes, attachment, [](ArgReader &r) {
    const qint64 attachmentId = r.readInt64();
    const qint64 textMessageId = r.readInt64();
    const qint64 roomId = r.readInt64();
    const qint8 state = r.readInt8();
    const QString fileName = r.readString();
    const qint64 fileSize = r.readInt64();
    const QByteArray fileChecksum = r.readByteArray();
    const QByteArray properties = r.readByteArray();
    const qint64 created = r.readInt64();
    const qint64 lastModified = r.readInt64();
    if (r.hasError()) {
      // This value is thrown away: readEntityForm sees the reader's error and returns false.
      return Attachment();
    }
    return Attachment(attachmentId, textMessageId, roomId, AttachmentState::fromInt(state),
                      fileName, fileSize, fileChecksum,
                      AttachmentProperties::fromByteArray(properties), created, lastModified);
  });
}

QByteArray AttachmentSerializer::toByteArray(const AttachmentSet &attachments) {
  // The lambda picks the overload for one attachment; the bare overloaded name would not let the
  // template deduce its parameter.
  return writeElementForms(attachments,
                           [](const Attachment &attachment) { return toByteArray(attachment); });
}

bool AttachmentSerializer::fromByteArray(const QByteArray &bytes, AttachmentSet *attachments) {
  QList<Attachment> list;
  if (!readElementForms<Attachment>(bytes, &list, &AttachmentSerializer::fromByteArray)) {
    return false;
  }
  *attachments = AttachmentSet(list);
  return true;
}

}  // namespace client_server_protocol

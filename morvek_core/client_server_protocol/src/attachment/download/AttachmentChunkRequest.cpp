/*
 * Asks for a slice of an attachment's file, given by a byte offset and a length, and converts it
 * to and from an argument list. The length may be left out when reading but is always written.
 * Neither offset nor length is checked against a range, so the code that serves the slice has to
 * do that.
 */
#include "attachment/download/AttachmentChunkRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

AttachmentChunkRequest::AttachmentChunkRequest()
    : Request(NetworkMessageType::AttachmentChunkRequest) {}

AttachmentChunkRequest::AttachmentChunkRequest(qint32 requestId, qint64 attachmentId,
                                               qint64 dataChunkOffset, qint32 dataChunkLength)
    : Request(NetworkMessageType::AttachmentChunkRequest, requestId),
      m_attachmentId(attachmentId),
      m_dataChunkOffset(dataChunkOffset),
      m_dataChunkLength(dataChunkLength) {}

AttachmentChunkRequest AttachmentChunkRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 attachmentId = reader.read<qint64>();
  // The offset is 64-bit while the length is 32-bit, so a slice can start beyond 2 GiB. With the
  // default length, the third slice starts at 2048000.
  const qint64 dataChunkOffset = reader.read<qint64>();
  // A list of three items gets the default of 1024000. AtLeast, unlike Exactly, also accepts a
  // length from a list longer than four items.
  const qint32 dataChunkLength =
      reader.readOptional<qint32>(OptionalItemTest::AtLeast, kDefaultDataChunkLength);
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::AttachmentChunkRequest, args);
    return AttachmentChunkRequest();
  }
  return AttachmentChunkRequest(requestId, attachmentId, dataChunkOffset, dataChunkLength);
}

ArgList AttachmentChunkRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_attachmentId);
  args.addInt64(m_dataChunkOffset);
  args.addInt32(m_dataChunkLength);
  return args;
}

QString AttachmentChunkRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_attachmentId"), QString::number(m_attachmentId));
  builder.add(QStringLiteral("m_dataChunkOffset"), QString::number(m_dataChunkOffset));
  builder.add(QStringLiteral("m_dataChunkLength"), QString::number(m_dataChunkLength));
  return builder.toString();
}

}  // namespace client_server_protocol

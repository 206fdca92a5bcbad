/*
 * Carries the progress of a checksum calculation as an attachment id and a byte count, and
 * converts the pair to and from an argument list. It derives from NetworkMessage directly and has
 * no request id, so the attachment id is what links it to an upload.
 */
#include "attachment/upload/AttachmentChecksumCalculationProgressBroadcast.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

// Passes true to the base where the constructor with values passes false, which keeps a message
// without data apart from one whose two numbers are 0.
AttachmentChecksumCalculationProgressBroadcast::AttachmentChecksumCalculationProgressBroadcast()
    : NetworkMessage(NetworkMessageType::AttachmentChecksumCalculationProgressBroadcast, true) {}

// The count is a running total, not a step: 1000 followed by 3000 means 3000 bytes done, not 4000.
AttachmentChecksumCalculationProgressBroadcast::AttachmentChecksumCalculationProgressBroadcast(
    qint64 attachmentId, qint64 numberOfBytesDone)
    : NetworkMessage(NetworkMessageType::AttachmentChecksumCalculationProgressBroadcast, false),
      m_attachmentId(attachmentId),
      m_numberOfBytesDone(numberOfBytesDone) {}

AttachmentChecksumCalculationProgressBroadcast
AttachmentChecksumCalculationProgressBroadcast::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint64 attachmentId = reader.read<qint64>();
  const qint64 numberOfBytesDone = reader.read<qint64>();
  // One check after both reads is enough, since neither value is used before it.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::AttachmentChecksumCalculationProgressBroadcast, args);
    return AttachmentChecksumCalculationProgressBroadcast();
  }
  return AttachmentChecksumCalculationProgressBroadcast(attachmentId, numberOfBytesDone);
}

ArgList AttachmentChecksumCalculationProgressBroadcast::toArgs() const {
  ArgList args;
  args.addInt64(m_attachmentId);
  args.addInt64(m_numberOfBytesDone);
  return args;
}

QString AttachmentChecksumCalculationProgressBroadcast::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_attachmentId"), QString::number(m_attachmentId));
  builder.add(QStringLiteral("m_numberOfBytesDone"), QString::number(m_numberOfBytesDone));
  return builder.toString();
}

}  // namespace client_server_protocol

/*
 * Delivers attachment records as one byte array, packed and unpacked by AttachmentSerializer,
 * after the id of the request being answered. Items that can't be read and a set that can't be
 * unpacked end the same way: the arguments are logged and the null response is returned.
 */
#include "attachment/AttachmentsResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/AttachmentSerializer.h"

namespace client_server_protocol {

AttachmentsResponse::AttachmentsResponse() : Response(NetworkMessageType::AttachmentsResponse) {}

AttachmentsResponse::AttachmentsResponse(qint32 requestId, const AttachmentSet &attachments)
    : Response(NetworkMessageType::AttachmentsResponse, requestId, ResponseError()),
      m_attachments(attachments) {}

AttachmentsResponse AttachmentsResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray setBytes = reader.read<QByteArray>();
  AttachmentSet attachments;
  // The set is unpacked only after both items were read. On failure the local set is dropped, so
  // no partly filled set reaches the caller.
  if (reader.hasError() || !AttachmentSerializer::fromByteArray(setBytes, &attachments)) {
    logWrongArgs(NetworkMessageType::AttachmentsResponse, args);
    return AttachmentsResponse();
  }
  return AttachmentsResponse(requestId, attachments);
}

ArgList AttachmentsResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(AttachmentSerializer::toByteArray(m_attachments));
  return args;
}

QString AttachmentsResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_attachments.size()"), QString::number(m_attachments.size()));
  return builder.toString();
}

}  // namespace client_server_protocol

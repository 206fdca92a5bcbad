/*
 * Answers a creation request with an error item and the attachment record, both packed as byte
 * arrays. The two are independent in the list, so both are always written, even when the error is
 * empty or the attachment is null. Reading logs the arguments and gives the null response if an
 * item or the record can't be read.
 */
#include "attachment/create/CreateAttachmentResponse.h"

#include <QByteArray>

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/AttachmentSerializer.h"

namespace client_server_protocol {

CreateAttachmentResponse::CreateAttachmentResponse()
    : Response(NetworkMessageType::CreateAttachmentResponse) {}

// Delegates with an empty error, so both public forms fill the base class in one place.
CreateAttachmentResponse::CreateAttachmentResponse(qint32 requestId, const Attachment &attachment)
    : CreateAttachmentResponse(requestId, ResponseError(), attachment) {}

CreateAttachmentResponse::CreateAttachmentResponse(qint32 requestId, const ResponseError &error,
                                                   const Attachment &attachment)
    : Response(NetworkMessageType::CreateAttachmentResponse, requestId, error),
      m_attachment(attachment) {}

CreateAttachmentResponse CreateAttachmentResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  const QByteArray attachmentBytes = reader.read<QByteArray>();
  Attachment attachment;
  if (reader.hasError() || !AttachmentSerializer::fromByteArray(attachmentBytes, &attachment)) {
    logWrongArgs(NetworkMessageType::CreateAttachmentResponse, args);
    return CreateAttachmentResponse();
  }
  // The error bytes are unpacked last, once the rest is known to be good. Their decoding has no
  // failure result that is tested here.
  return CreateAttachmentResponse(requestId, ResponseError::fromByteArray(errorBytes), attachment);
}

ArgList CreateAttachmentResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  args.addByteArray(AttachmentSerializer::toByteArray(m_attachment));
  return args;
}

QString CreateAttachmentResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_attachment.toString()"), m_attachment.toString());
  return builder.toString();
}

}  // namespace client_server_protocol

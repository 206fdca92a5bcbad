/*
 * Reports whether the server has a file for an attachment and how much of it is stored, and
 * converts that report to and from an argument list. The size tells an uploader where to go on,
 * because a chunk is accepted at exactly that offset. toArgs and fromArgs have to keep the same
 * item order.
 */
#include "attachment/upload/AttachmentFileInfoResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

AttachmentFileInfoResponse::AttachmentFileInfoResponse()
    : Response(NetworkMessageType::AttachmentFileInfoResponse) {}

// The base gets an empty ResponseError because the argument list has no place for one; an error
// set here would be lost in toArgs.
AttachmentFileInfoResponse::AttachmentFileInfoResponse(qint32 requestId, qint64 attachmentId,
                                                       bool isFileExistOnServer,
                                                       qint64 uploadedPartSize)
    : Response(NetworkMessageType::AttachmentFileInfoResponse, requestId, ResponseError()),
      m_attachmentId(attachmentId),
      m_isFileExistOnServer(isFileExistOnServer),
      m_uploadedPartSize(uploadedPartSize) {}

AttachmentFileInfoResponse AttachmentFileInfoResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 attachmentId = reader.read<qint64>();
  const bool isFileExistOnServer = reader.read<bool>();
  // Items 7, 42, true, 4096 describe attachment 42 with 4096 bytes stored, so the next
  // AppendAttachmentChunkRequest needs a chunkOffset of 4096.
  const qint64 uploadedPartSize = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::AttachmentFileInfoResponse, args);
    return AttachmentFileInfoResponse();
  }
  return AttachmentFileInfoResponse(requestId, attachmentId, isFileExistOnServer, uploadedPartSize);
}

ArgList AttachmentFileInfoResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_attachmentId);
  args.addBool(m_isFileExistOnServer);
  args.addInt64(m_uploadedPartSize);
  return args;
}

QString AttachmentFileInfoResponse::toString() const {
  // The base class supplies its own part of the text, so just the fields declared here are added
  // below.
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_attachmentId"), QString::number(m_attachmentId));
  builder.addBool(QStringLiteral("m_isFileExistOnServer"), m_isFileExistOnServer);
  builder.add(QStringLiteral("m_uploadedPartSize"), QString::number(m_uploadedPartSize));
  return builder.toString();
}

}  // namespace client_server_protocol

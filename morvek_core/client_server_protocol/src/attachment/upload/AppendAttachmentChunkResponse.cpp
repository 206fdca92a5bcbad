/*
 * Converts the outcome of one appended chunk to and from its argument list. The outcome crosses as
 * a small number and is turned back into an AppendAttachmentChunkError on arrival, next to the id
 * of the attachment it concerns.
 */
#include "attachment/upload/AppendAttachmentChunkResponse.h"

#include <QByteArray>

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

AppendAttachmentChunkResponse::AppendAttachmentChunkResponse()
    : Response(NetworkMessageType::AppendAttachmentChunkResponse) {}

AppendAttachmentChunkResponse::AppendAttachmentChunkResponse(qint32 requestId, qint64 attachmentId,
                                                             AppendAttachmentChunkError error)
    : Response(NetworkMessageType::AppendAttachmentChunkResponse, requestId, ResponseError()),
      m_attachmentId(attachmentId),
      m_error(error) {}

AppendAttachmentChunkResponse AppendAttachmentChunkResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // The result is dropped, but the read has to stay: it moves the reader past the second item, so
  // that the next read gets the attachment id.
  reader.read<QByteArray>();
  const qint64 attachmentId = reader.read<qint64>();
  // Items 7, empty, 42, 3 give code 3, WrongChunkOffsetError; a list that ends after 42 gives
  // NoError.
  const qint8 code =
      reader.readOptional<qint8>(OptionalItemTest::AtLeast, AppendAttachmentChunkError::NoError);
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::AppendAttachmentChunkResponse, args);
    return AppendAttachmentChunkResponse();
  }
  return AppendAttachmentChunkResponse(requestId, attachmentId,
                                       AppendAttachmentChunkError::fromInt(code));
}

ArgList AppendAttachmentChunkResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // Fills the second place, which fromArgs reads and skips; without it the id would stand where a
  // ByteArray is expected.
  args.addByteArray(QByteArray());
  args.addInt64(m_attachmentId);
  args.addInt8(m_error.toInt());
  return args;
}

QString AppendAttachmentChunkResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_attachmentId"), QString::number(m_attachmentId));
  builder.add(QStringLiteral("m_error.name()"), m_error.name());
  return builder.toString();
}

}  // namespace client_server_protocol

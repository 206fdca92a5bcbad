/*
 * Describes a file to be attached to a text message and moves that description through an argument
 * list of five required items. No value is checked for range here: a text message id of -1 or any
 * file size passes through unchanged for the receiver to interpret. The list is logged and
 * replaced by the null request if an item can't be read.
 */
#include "attachment/create/CreateAttachmentRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

CreateAttachmentRequest::CreateAttachmentRequest()
    : Request(NetworkMessageType::CreateAttachmentRequest) {}

CreateAttachmentRequest::CreateAttachmentRequest(qint32 requestId, qint64 roomId,
                                                 qint64 textMessageId, const QString &fileName,
                                                 qint64 fileSize)
    : Request(NetworkMessageType::CreateAttachmentRequest, requestId),
      m_roomId(roomId),
      m_textMessageId(textMessageId),
      m_fileName(fileName),
      m_fileSize(fileSize) {}

CreateAttachmentRequest CreateAttachmentRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // The room id comes before the text message id, as in toArgs(). Both are qint64, so swapping
  // them on one side would still compile and read without an error, but with the ids exchanged.
  const qint64 roomId = reader.read<qint64>();
  const qint64 textMessageId = reader.read<qint64>();
  const QString fileName = reader.read<QString>();
  const qint64 fileSize = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::CreateAttachmentRequest, args);
    return CreateAttachmentRequest();
  }
  return CreateAttachmentRequest(requestId, roomId, textMessageId, fileName, fileSize);
}

ArgList CreateAttachmentRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64(m_textMessageId);
  args.addString(m_fileName);
  args.addInt64(m_fileSize);
  return args;
}

QString CreateAttachmentRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_textMessageId"), QString::number(m_textMessageId));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_fileName"), m_fileName);
  builder.add(QStringLiteral("m_fileSize"), QString::number(m_fileSize));
  return builder.toString();
}

}  // namespace client_server_protocol

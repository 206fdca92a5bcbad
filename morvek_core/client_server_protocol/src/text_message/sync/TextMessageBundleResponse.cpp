/*
 * Carries messages and their attachments, with no room id beside them, as a request id and two
 * byte arrays. Parsing has two separate stages: the items are read first, and only then are the
 * arrays decoded into sets. Both stages end in the null response on failure, but only the first
 * one logs the arguments here.
 */
#include "text_message/sync/TextMessageBundleResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/AttachmentSerializer.h"
#include "impl/TextMessageSerializer.h"

namespace client_server_protocol {

TextMessageBundleResponse::TextMessageBundleResponse()
    : Response(NetworkMessageType::TextMessageBundleResponse) {}

TextMessageBundleResponse::TextMessageBundleResponse(qint32 requestId,
                                                     const TextMessageSet &textMessages,
                                                     const AttachmentSet &attachments)
    : Response(NetworkMessageType::TextMessageBundleResponse, requestId, ResponseError()),
      m_textMessages(textMessages),
      m_attachments(attachments) {}

TextMessageBundleResponse TextMessageBundleResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray textMessageBytes = reader.read<QByteArray>();
  const QByteArray attachmentBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::TextMessageBundleResponse, args);
    return TextMessageBundleResponse();
  }
  // Declared after the item check, since they are needed only for decoding. They reach the caller
  // only if both sets decode: a good message set is given up when the attachments fail, so
  // messages don't arrive without the attachments sent with them.
  TextMessageSet textMessages;
  AttachmentSet attachments;
  if (!TextMessageSerializer::fromByteArray(textMessageBytes, &textMessages) ||
      !AttachmentSerializer::fromByteArray(attachmentBytes, &attachments)) {
    return TextMessageBundleResponse();
  }
  return TextMessageBundleResponse(requestId, textMessages, attachments);
}

// The message array has to come before the attachment array. Both are plain ByteArray items, so
// fromArgs couldn't notice a swap by type and would hand each serializer the other's bytes.
ArgList TextMessageBundleResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(TextMessageSerializer::toByteArray(m_textMessages));
  args.addByteArray(AttachmentSerializer::toByteArray(m_attachments));
  return args;
}

QString TextMessageBundleResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_textMessages.size()"), QString::number(m_textMessages.size()));
  builder.add(QStringLiteral("m_attachments.size()"), QString::number(m_attachments.size()));
  return builder.toString();
}

}  // namespace client_server_protocol

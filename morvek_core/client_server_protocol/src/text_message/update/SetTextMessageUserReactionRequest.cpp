/*
 * Moves a user's reaction to one message between a typed request and an argument list, and reads
 * the response. The request names no user: its arguments are just the request id, the message id
 * and the reaction text. Reading either yields all three or falls back to the null request.
 */
#include "text_message/update/SetTextMessageUserReactionRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SetTextMessageUserReactionRequest::SetTextMessageUserReactionRequest()
    : Request(NetworkMessageType::SetTextMessageUserReactionRequest) {}

SetTextMessageUserReactionRequest::SetTextMessageUserReactionRequest(
    qint32 requestId, qint64 textMessageId, const QString &reactionUnicodeText)
    : Request(NetworkMessageType::SetTextMessageUserReactionRequest, requestId),
      m_textMessageId(textMessageId),
      m_reactionUnicodeText(reactionUnicodeText) {}

SetTextMessageUserReactionRequest SetTextMessageUserReactionRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 textMessageId = reader.read<qint64>();
  const QString value = reader.read<QString>();
  // Only the reads are judged here. The content of the reaction text is not looked at, so whether
  // it is an acceptable reaction has to be settled where the request is handled.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetTextMessageUserReactionRequest, args);
    return SetTextMessageUserReactionRequest();
  }
  return SetTextMessageUserReactionRequest(requestId, textMessageId, value);
}

ArgList SetTextMessageUserReactionRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_textMessageId);
  // Must stay the third item, since fromArgs reads by position: request 7 with reaction text R for
  // message 42 goes out as 7, 42, R.
  args.addString(m_reactionUnicodeText);
  return args;
}

QString SetTextMessageUserReactionRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.add(QStringLiteral("m_requestId"), QString::number(requestId()));
  builder.add(QStringLiteral("m_textMessageId"), QString::number(m_textMessageId));
  builder.add(QStringLiteral("m_reactionUnicodeText"), m_reactionUnicodeText);
  return builder.toString();
}

SetTextMessageUserReactionResponse SetTextMessageUserReactionResponse::fromArgs(
    const ArgList &args) {
  return readArgs(args);
}

QString SetTextMessageUserReactionResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol

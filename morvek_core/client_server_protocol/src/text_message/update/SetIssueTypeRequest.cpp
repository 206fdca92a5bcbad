/*
 * Sets the issue type of one text message, and reads and prints the matching response. toArgs and
 * fromArgs share one item order: request id, text message id, then the type as an Int8.
 */
#include "text_message/update/SetIssueTypeRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SetIssueTypeRequest::SetIssueTypeRequest() : Request(NetworkMessageType::SetIssueTypeRequest) {}

SetIssueTypeRequest::SetIssueTypeRequest(qint32 requestId, qint64 textMessageId,
                                         IssueType issueType)
    : Request(NetworkMessageType::SetIssueTypeRequest, requestId),
      m_textMessageId(textMessageId),
      m_issueType(issueType) {}

SetIssueTypeRequest SetIssueTypeRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 textMessageId = reader.read<qint64>();
  const qint8 value = reader.read<qint8>();
  // One check covers the three reads, and no value is used before it. On failure the null request
  // is returned with text message id -1.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetIssueTypeRequest, args);
    return SetIssueTypeRequest();
  }
  // The type is converted without a check of its own: a number outside the known types gets
  // whatever IssueType::fromInt makes of it.
  return SetIssueTypeRequest(requestId, textMessageId, IssueType::fromInt(value));
}

ArgList SetIssueTypeRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_textMessageId);
  // Must stay an Int8, since the reader treats a mistyped item as an error.
  args.addInt8(qint8(m_issueType.toInt()));
  return args;
}

QString SetIssueTypeRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_textMessageId"), QString::number(m_textMessageId));
  builder.add(QStringLiteral("m_issueType.name()"), m_issueType.name());
  return builder.toString();
}

// readArgs builds the concrete class itself, so its result needs no conversion here.
SetIssueTypeResponse SetIssueTypeResponse::fromArgs(const ArgList &args) { return readArgs(args); }

QString SetIssueTypeResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol

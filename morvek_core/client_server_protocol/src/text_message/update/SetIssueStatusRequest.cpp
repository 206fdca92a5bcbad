/*
 * Sets the issue status of one text message, and reads and prints the matching response. The
 * status crosses the argument list as an Int8 and is turned back into an IssueStatus after the
 * reader has found no error.
 */
#include "text_message/update/SetIssueStatusRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SetIssueStatusRequest::SetIssueStatusRequest()
    : Request(NetworkMessageType::SetIssueStatusRequest) {}

SetIssueStatusRequest::SetIssueStatusRequest(qint32 requestId, qint64 textMessageId,
                                             IssueStatus issueStatus)
    : Request(NetworkMessageType::SetIssueStatusRequest, requestId),
      m_textMessageId(textMessageId),
      m_issueStatus(issueStatus) {}

SetIssueStatusRequest SetIssueStatusRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 textMessageId = reader.read<qint64>();
  const qint8 value = reader.read<qint8>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetIssueStatusRequest, args);
    return SetIssueStatusRequest();
  }
  // Any Int8 passes the check above, so a number that stands for no status is not logged here.
  // What it becomes is up to IssueStatus::fromInt.
  return SetIssueStatusRequest(requestId, textMessageId, IssueStatus::fromInt(value));
}

ArgList SetIssueStatusRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_textMessageId);
  // Narrows to the Int8 that fromArgs reads. A status number must lie within -128 to 127 to come
  // back unchanged.
  args.addInt8(qint8(m_issueStatus.toInt()));
  return args;
}

QString SetIssueStatusRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  // isNull() is not printed here; a null request shows by its text message id of -1.
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_textMessageId"), QString::number(m_textMessageId));
  builder.add(QStringLiteral("m_issueStatus.name()"), m_issueStatus.name());
  return builder.toString();
}

// Called from here so that the default source location names this function in the log.
SetIssueStatusResponse SetIssueStatusResponse::fromArgs(const ArgList &args) {
  return readArgs(args);
}

QString SetIssueStatusResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol

/*
 * Sets the assignees of the issue in one text message, and holds the matching response, which
 * carries just a request id and an error. The request converts its own fields, while the response
 * leaves its reading and writing to the RequestIdAndErrorResponse template.
 */
#include "text_message/update/SetIssueAssigneesRequest.h"

#include "Int64ListText.h"
#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "core/RequestIdListCap.h"

namespace client_server_protocol {

SetIssueAssigneesRequest::SetIssueAssigneesRequest()
    : Request(NetworkMessageType::SetIssueAssigneesRequest) {}

SetIssueAssigneesRequest::SetIssueAssigneesRequest(qint32 requestId, qint64 textMessageId,
                                                   const FlatSet<qint64> &issueAssigneesUserIds)
    : Request(NetworkMessageType::SetIssueAssigneesRequest, requestId),
      m_textMessageId(textMessageId),
      m_issueAssigneesUserIds(issueAssigneesUserIds) {}

SetIssueAssigneesRequest SetIssueAssigneesRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 textMessageId = reader.read<qint64>();
  const QList<qint64> userIds = reader.read<QList<qint64>>();
  // The cap is tested on the list as it arrived, before FlatSet removes duplicates. A list over it
  // gives the null request, not a shortened one.
  if (reader.hasError() || isAnyOverIdListCap(userIds)) {
    logWrongArgs(NetworkMessageType::SetIssueAssigneesRequest, args);
    return SetIssueAssigneesRequest();
  }
  // Sorts and removes duplicates: [9, 3, 9] becomes 3, 9, and toArgs then writes those two ids.
  return SetIssueAssigneesRequest(requestId, textMessageId, FlatSet<qint64>(userIds));
}

ArgList SetIssueAssigneesRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_textMessageId);
  args.addInt64List(m_issueAssigneesUserIds.list());
  return args;
}

QString SetIssueAssigneesRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_textMessageId"), QString::number(m_textMessageId));
  int64ListToString(builder, QStringLiteral("m_issueAssigneesUserIds"),
                    m_issueAssigneesUserIds.list());
  return builder.toString();
}

// The template's source_location default is evaluated at this call, so a wrong list is logged
// under this function. Moving the call into a shared helper would change the logged place.
SetIssueAssigneesResponse SetIssueAssigneesResponse::fromArgs(const ArgList &args) {
  return readArgs(args);
}

// Adds no fields: the class name and the base text, which the qualified call fetches without
// recursion, are the whole text.
QString SetIssueAssigneesResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol

/*
 * Carries a list of user ids between an argument list and a request object. A body reaches the
 * filled constructor only after both its form and its id lists pass the checks; otherwise the
 * caller gets a null request.
 */
#include "user_picture/UserThumbnailsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "core/RequestIdListCap.h"

namespace client_server_protocol {

UserThumbnailsRequest::UserThumbnailsRequest()
    : Request(NetworkMessageType::UserThumbnailsRequest) {}

UserThumbnailsRequest::UserThumbnailsRequest(qint32 requestId, const QList<qint64> &userIds)
    : Request(NetworkMessageType::UserThumbnailsRequest, requestId), m_userIds(userIds) {}

UserThumbnailsRequest UserThumbnailsRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QList<qint64> userIds = reader.read<QList<qint64>>();
  // A list that the cap check turns down is handled like a malformed body: the request is dropped
  // whole, not cut down to the allowed ids.
  if (reader.hasError() || isAnyOverIdListCap(userIds)) {
    logWrongArgs(NetworkMessageType::UserThumbnailsRequest, args);
    return UserThumbnailsRequest();
  }
  return UserThumbnailsRequest(requestId, userIds);
}

ArgList UserThumbnailsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64List(m_userIds);
  return args;
}

QString UserThumbnailsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  // Gives the number of ids instead of the ids, which keeps the text short for long lists.
  builder.add(QStringLiteral("m_userIds.size()"), QString::number(m_userIds.size()));
  return builder.toString();
}

}  // namespace client_server_protocol

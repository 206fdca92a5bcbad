/*
 * Carries a list of user ids, asking for those users, to and from an argument list. The length of
 * the list is limited when it is read, not when it is built or written.
 */
#include "user/UsersByUserIdsRequest.h"

#include "Int64ListText.h"
#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "core/RequestIdListCap.h"

namespace client_server_protocol {

UsersByUserIdsRequest::UsersByUserIdsRequest()
    : Request(NetworkMessageType::UsersByUserIdsRequest) {}

UsersByUserIdsRequest::UsersByUserIdsRequest(qint32 requestId, const QList<qint64> &userIds)
    : Request(NetworkMessageType::UsersByUserIdsRequest, requestId), m_userIds(userIds) {}

UsersByUserIdsRequest UsersByUserIdsRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QList<qint64> userIds = reader.read<QList<qint64>>();
  // A list over the cap is treated like unreadable arguments: the whole request becomes null, and
  // the list is not cut down to the cap. The reader is checked first, so the cap is tested only on
  // a list that was really read.
  if (reader.hasError() || isAnyOverIdListCap(userIds)) {
    logWrongArgs(NetworkMessageType::UsersByUserIdsRequest, args);
    return UsersByUserIdsRequest();
  }
  return UsersByUserIdsRequest(requestId, userIds);
}

ArgList UsersByUserIdsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64List(m_userIds);
  return args;
}

QString UsersByUserIdsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  int64ListToString(builder, QStringLiteral("m_userIds"), m_userIds);
  return builder.toString();
}

}  // namespace client_server_protocol

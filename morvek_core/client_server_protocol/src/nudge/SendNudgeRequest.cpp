/*
 * Implements the nudge request, whose targets travel as a list but are held as a set. Reading
 * checks the list before turning it into the set, and writing sends the set's own list, so a list
 * with repeats does not come back out unchanged.
 */
#include "nudge/SendNudgeRequest.h"

#include "Int64ListText.h"
#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "core/RequestIdListCap.h"

namespace client_server_protocol {

SendNudgeRequest::SendNudgeRequest() : Request(NetworkMessageType::SendNudgeRequest) {}

SendNudgeRequest::SendNudgeRequest(qint32 requestId, qint64 roomId, const FlatSet<qint64> &userIds)
    : Request(NetworkMessageType::SendNudgeRequest, requestId),
      m_roomId(roomId),
      m_userIds(userIds) {}

SendNudgeRequest SendNudgeRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const QList<qint64> userIds = reader.read<QList<qint64>>();
  // The cap is tested on the raw list, so duplicates count towards it: [5, 3, 5] is checked as
  // three entries and only then becomes the set 3, 5. A list over the cap is rejected whole, not
  // shortened.
  if (reader.hasError() || isAnyOverIdListCap(userIds)) {
    logWrongArgs(NetworkMessageType::SendNudgeRequest, args);
    return SendNudgeRequest();
  }
  return SendNudgeRequest(requestId, roomId, FlatSet<qint64>(userIds));
}

ArgList SendNudgeRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64List(m_userIds.list());
  return args;
}

QString SendNudgeRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  int64ListToString(builder, QStringLiteral("m_userIds"), m_userIds.list());
  return builder.toString();
}

}  // namespace client_server_protocol

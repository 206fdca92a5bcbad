/*
 * Converts a call request between its typed form and the wire list. fromArgs reads the request id,
 * the room id and the callee list in the order toArgs writes them; the items are told apart by
 * position, so a change to one method needs the same change in the other. A list that cannot be
 * used is logged and gives a default-constructed request.
 */
#include "call/StartCallRequest.h"

#include "Int64ListText.h"
#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "core/RequestIdListCap.h"

namespace client_server_protocol {

StartCallRequest::StartCallRequest() : Request(NetworkMessageType::StartCallRequest) {}

StartCallRequest::StartCallRequest(qint32 requestId, qint64 roomId,
                                   const FlatSet<qint64> &calleeUserIds)
    : Request(NetworkMessageType::StartCallRequest, requestId),
      m_roomId(roomId),
      m_calleeUserIds(calleeUserIds) {}

StartCallRequest StartCallRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const QList<qint64> calleeUserIds = reader.read<QList<qint64>>();
  // A failed read makes the later ones return zero values, so one check after the last read covers
  // all three. The cap is applied to the list as received, before FlatSet drops the duplicates.
  if (reader.hasError() || isAnyOverIdListCap(calleeUserIds)) {
    logWrongArgs(NetworkMessageType::StartCallRequest, args);
    return StartCallRequest();
  }
  return StartCallRequest(requestId, roomId, FlatSet<qint64>(calleeUserIds));
}

ArgList StartCallRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64List(m_calleeUserIds.list());
  return args;
}

QString StartCallRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  int64ListToString(builder, QStringLiteral("m_calleeUserIds"), m_calleeUserIds.list());
  return builder.toString();
}

}  // namespace client_server_protocol

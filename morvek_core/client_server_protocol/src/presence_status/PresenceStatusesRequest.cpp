#include "presence_status/PresenceStatusesRequest.h"

#include <algorithm>

#include "Int64ListText.h"
#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

namespace {

QList<qint64> ascendingUnique(QList<qint64> ids) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

}  // namespace

PresenceStatusesRequest::PresenceStatusesRequest()
    : Request(NetworkMessageType::PresenceStatusesRequest) {}

PresenceStatusesRequest::PresenceStatusesRequest(qint32 requestId, const QList<qint64> &userIds)
    : Request(NetworkMessageType::PresenceStatusesRequest, requestId),
      m_userIds(std::is_sorted(userIds.cbegin(), userIds.cend()) &&
                        std::adjacent_find(userIds.cbegin(), userIds.cend()) == userIds.cend()
                    ? userIds
                    : ascendingUnique(userIds)) {}

PresenceStatusesRequest PresenceStatusesRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QList<qint64> userIds =
      reader.readOptional<QList<qint64>>(OptionalItemTest::AtLeast, QList<qint64>());
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::PresenceStatusesRequest, args);
    return PresenceStatusesRequest();
  }
  return PresenceStatusesRequest(requestId, userIds);
}

ArgList PresenceStatusesRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64List(m_userIds);
  return args;
}

QString PresenceStatusesRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  int64ListToString(builder, QStringLiteral("m_userIds"), m_userIds);
  return builder.toString();
}

}  // namespace client_server_protocol

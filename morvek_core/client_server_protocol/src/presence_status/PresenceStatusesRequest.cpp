/*
 * Implements the request that asks for the presence of a list of users. The constructor brings the
 * ids into strictly ascending order without duplicates, and fromArgs goes through it too, so lists
 * with the same ids in another order end up equal.
 */
#include "presence_status/PresenceStatusesRequest.h"

#include <algorithm>
#include <functional>

#include "Int64ListText.h"
#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "core/RequestIdListCap.h"

namespace client_server_protocol {

namespace {

// A list already in that form is shared, not copied.
QList<qint64> ascendingUnique(const QList<qint64> &ids) {
  // Looks for a neighbour pair with left >= right; finding none proves the list strictly
  // ascending. {3, 5, 9} passes, as do empty and one-item lists, while {5, 3, 5} stops at 5 >= 3
  // and becomes {3, 5}.
  if (std::adjacent_find(ids.cbegin(), ids.cend(), std::greater_equal<qint64>()) == ids.cend()) {
    return ids;
  }
  QList<qint64> normalized = ids;
  std::sort(normalized.begin(), normalized.end());
  // std::unique drops only adjacent repeats, hence the sort before it.
  normalized.erase(std::unique(normalized.begin(), normalized.end()), normalized.end());
  return normalized;
}

}  // namespace

PresenceStatusesRequest::PresenceStatusesRequest()
    : Request(NetworkMessageType::PresenceStatusesRequest) {}

PresenceStatusesRequest::PresenceStatusesRequest(qint32 requestId, const QList<qint64> &userIds)
    : Request(NetworkMessageType::PresenceStatusesRequest, requestId),
      m_userIds(ascendingUnique(userIds)) {}

PresenceStatusesRequest PresenceStatusesRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // Falls back to an empty list when the item is absent.
  const QList<qint64> userIds =
      reader.readOptional<QList<qint64>>(OptionalItemTest::AtLeast, QList<qint64>());
  // Tests the list as received, before the constructor removes duplicates.
  if (reader.hasError() || isAnyOverIdListCap(userIds)) {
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

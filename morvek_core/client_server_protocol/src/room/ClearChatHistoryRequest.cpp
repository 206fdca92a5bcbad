/*
 * Carries a request to clear a room's history, bounded either by an absolute time range or by a
 * minimum message age. The age -1 means that the range applies; another age means that the range
 * must be null. fromArgs enforces this for requests from the wire, and
 * toLocalTimeTopLevelTextMessageCreatedTimeRange turns either form into one range.
 */
#include "room/ClearChatHistoryRequest.h"

#include <QDebug>
#include <QtNumeric>
#include <limits>

#include "ToStringBuilder.h"
#include "UtcClock.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

namespace {
// The minimum age of a request that gives the range absolutely.
constexpr qint64 kNoMinAge = -1;
}  // namespace

ClearChatHistoryRequest::ClearChatHistoryRequest()
    : Request(NetworkMessageType::ClearChatHistoryRequest) {}

ClearChatHistoryRequest::ClearChatHistoryRequest(
    qint32 requestId, qint64 roomId, qint64 topLevelTextMessageMinAgeInMillis,
    const TimeRange &topLevelTextMessageCreatedTimeRange)
    : Request(NetworkMessageType::ClearChatHistoryRequest, requestId),
      m_roomId(roomId),
      m_topLevelTextMessageMinAgeInMillis(topLevelTextMessageMinAgeInMillis),
      m_topLevelTextMessageCreatedTimeRange(topLevelTextMessageCreatedTimeRange) {}

ClearChatHistoryRequest ClearChatHistoryRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const qint64 minAge = reader.read<qint64>();
  const qint64 startUtcMillis = reader.read<qint64>();
  const qint64 endUtcMillis = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::ClearChatHistoryRequest, args);
    return ClearChatHistoryRequest();
  }
  // An age other than -1 wins over the two times, which are then dropped: age 60000 with times 5
  // and 9 gives a null range. So a request read here never holds both sources.
  const TimeRange range =
      minAge == kNoMinAge ? TimeRange(startUtcMillis, endUtcMillis) : TimeRange();
  return ClearChatHistoryRequest(requestId, roomId, minAge, range);
}

ArgList ClearChatHistoryRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64(m_topLevelTextMessageMinAgeInMillis);
  args.addInt64(m_topLevelTextMessageCreatedTimeRange.m_startUtcMillis);
  args.addInt64(m_topLevelTextMessageCreatedTimeRange.m_endUtcMillis);
  return args;
}

QString ClearChatHistoryRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_topLevelTextMessageCreatedTimeRange.toString()"),
              m_topLevelTextMessageCreatedTimeRange.toString());
  return builder.toString();
}

// The age is resolved at the moment of the call, so repeated calls may return different ends.
TimeRange ClearChatHistoryRequest::toLocalTimeTopLevelTextMessageCreatedTimeRange() const {
  if (isNull()) {
    return TimeRange();
  }
  const bool hasMinAge = m_topLevelTextMessageMinAgeInMillis != kNoMinAge;
  const bool hasRange = !m_topLevelTextMessageCreatedTimeRange.m_isNull;
  // The public constructor does not check its arguments, so a caller can still supply both;
  // neither is preferred, and the null range is returned.
  if (hasMinAge && hasRange) {
    qCritical() << "Two different sources of truth";
    return TimeRange();
  }
  if (hasRange) {
    return m_topLevelTextMessageCreatedTimeRange;
  }
  if (!hasMinAge) {
    qCritical() << "No source of truth";
    return TimeRange();
  }
  // A negative age from the wire may push the end past the largest time: it ends there.
  qint64 endUtcMillis = 0;
  // With a current time of 1000000, an age of 60000 gives the end 940000, and an age of -5000
  // gives 1005000.
  if (qSubOverflow(currentUtcMillis(), m_topLevelTextMessageMinAgeInMillis, &endUtcMillis)) {
    endUtcMillis = std::numeric_limits<qint64>::max();
  }
  return TimeRange(0, endUtcMillis);
}

}  // namespace client_server_protocol

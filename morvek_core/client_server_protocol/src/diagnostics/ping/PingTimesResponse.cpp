/*
 * Flattens the round-trip times of many sessions into one argument list: the request id, then a
 * user id and a list of times for each session. fromArgs walks the pairs and collects them in a
 * multimap for PingTimes; toArgs walks the multimap that PingTimes gives back.
 */
#include "diagnostics/ping/PingTimesResponse.h"

#include <QList>
#include <QMultiMap>

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

PingTimesResponse::PingTimesResponse() : Response(NetworkMessageType::PingTimesResponse) {}

PingTimesResponse::PingTimesResponse(qint32 requestId, const PingTimes &pingTimes)
    : Response(NetworkMessageType::PingTimesResponse, requestId, ResponseError()),
      m_pingTimes(pingTimes) {}

PingTimesResponse PingTimesResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::PingTimesResponse, args);
    return PingTimesResponse();
  }
  // A plain multimap insert: each entry goes before the earlier ones of its user.
  QMultiMap<qint64, PingTimeSeries> seriesByUserId;
  // Pairs start at index 1, after the request id. With 4 items the second pair has its user id at
  // 3 and nothing at 4, so it gets an empty list.
  for (qsizetype i = 1; i < args.count(); i += 2) {
    qint64 userId = 0;
    QList<qint16> times;
    if (!args.getInt64(i, &userId)) {
      userId = 0;
    }
    if (!args.getInt16List(i + 1, &times)) {
      times.clear();
    }
    seriesByUserId.insert(userId, PingTimeSeries::fromTimes(times));
  }
  return PingTimesResponse(requestId, PingTimes(seriesByUserId));
}

ArgList PingTimesResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // Both iterators of the loop must come from one map, so it is held in a local.
  const QMultiMap<qint64, PingTimeSeries> seriesByUserId = m_pingTimes.seriesByUserId();
  for (auto it = seriesByUserId.cbegin(); it != seriesByUserId.cend(); ++it) {
    args.addInt64(it.key());
    args.addInt16List(it.value().times());
  }
  return args;
}

QString PingTimesResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_pingTimes"), m_pingTimes.toString());
  return builder.toString();
}

}  // namespace client_server_protocol

/*
 * Carries a request id and a count limit as two 32-bit integers. fromArgs and toArgs must keep the
 * same order: with equal types, a swap on one side would exchange the values without any type
 * mismatch.
 */
#include "diagnostics/ping/PingTimesRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

PingTimesRequest::PingTimesRequest() : Request(NetworkMessageType::PingTimesRequest) {}

PingTimesRequest::PingTimesRequest(qint32 requestId, qint32 maxPingTimesCount)
    : Request(NetworkMessageType::PingTimesRequest, requestId),
      m_maxPingTimesCount(maxPingTimesCount) {}

PingTimesRequest PingTimesRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint32 maxPingTimesCount = reader.read<qint32>();
  // One check after both reads covers either item. On failure the caller gets a default-built
  // request with a count of 0.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::PingTimesRequest, args);
    return PingTimesRequest();
  }
  // The count is passed on as read, so code that uses it has to handle zero and negative values.
  return PingTimesRequest(requestId, maxPingTimesCount);
}

ArgList PingTimesRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt32(m_maxPingTimesCount);
  return args;
}

QString PingTimesRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_maxPingTimesCount"), QString::number(m_maxPingTimesCount));
  return builder.toString();
}

}  // namespace client_server_protocol

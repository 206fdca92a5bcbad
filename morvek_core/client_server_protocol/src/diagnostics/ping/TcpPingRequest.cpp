/*
 * Converts a TCP ping between its fields and an argument list. The request id and the client
 * timestamp are required on reading and the previous round-trip time may be absent, while toArgs
 * writes all three.
 */
#include "diagnostics/ping/TcpPingRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

TcpPingRequest::TcpPingRequest() : Request(NetworkMessageType::TcpPingRequest) {}

// The round trip has 16 bits, so the largest value it can hold is 32767 ms, a little under 33
// seconds.
TcpPingRequest::TcpPingRequest(qint32 requestId, qint64 clientTimestampUtcInMillis,
                               qint16 previousRoundTripTimeInMillis)
    : Request(NetworkMessageType::TcpPingRequest, requestId),
      m_clientTimestampUtcInMillis(clientTimestampUtcInMillis),
      m_previousRoundTripTimeInMillis(previousRoundTripTimeInMillis) {}

TcpPingRequest TcpPingRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 clientTimestamp = reader.read<qint64>();
  // The optional item comes last because items are read in order. The list [7, 1000] gives request
  // 7 with timestamp 1000 and round trip 0.
  const qint16 previousRoundTripTime = reader.readOptional<qint16>(OptionalItemTest::AtLeast, 0);
  // A bad required item discards the whole request, and the caller gets a default-built one with
  // both fields 0.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::TcpPingRequest, args);
    return TcpPingRequest();
  }
  return TcpPingRequest(requestId, clientTimestamp, previousRoundTripTime);
}

ArgList TcpPingRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_clientTimestampUtcInMillis);
  args.addInt16(m_previousRoundTripTimeInMillis);
  return args;
}

QString TcpPingRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_clientTimestampUtcInMillis"),
              QString::number(m_clientTimestampUtcInMillis));
  builder.add(QStringLiteral("m_previousRoundTripTimeInMillis"),
              QString::number(m_previousRoundTripTimeInMillis));
  return builder.toString();
}

}  // namespace client_server_protocol

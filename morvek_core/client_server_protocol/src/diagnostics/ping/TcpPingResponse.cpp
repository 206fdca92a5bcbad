/*
 * Converts the answer to a TCP ping between its fields and an argument list of request id, client
 * timestamp and server timestamp. fromArgs needs only the first two, while toArgs writes all
 * three.
 */
#include "diagnostics/ping/TcpPingResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

TcpPingResponse::TcpPingResponse() : Response(NetworkMessageType::TcpPingResponse) {}

TcpPingResponse::TcpPingResponse(qint32 requestId, qint64 clientTimestampUtcInMillis,
                                 qint64 serverTimestampUtcInMillis)
    : Response(NetworkMessageType::TcpPingResponse, requestId, ResponseError()),
      m_clientTimestampUtcInMillis(clientTimestampUtcInMillis),
      m_serverTimestampUtcInMillis(serverTimestampUtcInMillis) {}

// Both timestamps keep their initial 0, and that is what toArgs then writes.
TcpPingResponse::TcpPingResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::TcpPingResponse, requestId, error) {}

TcpPingResponse TcpPingResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 clientTimestamp = reader.read<qint64>();
  // An answer without the server timestamp is still accepted: [5, 1000] gives request 5, client
  // timestamp 1000 and server timestamp 0. A server timestamp of 0 can therefore also mean that
  // the item was absent.
  const qint64 serverTimestamp = reader.readOptional<qint64>(OptionalItemTest::AtLeast, 0);
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::TcpPingResponse, args);
    return TcpPingResponse();
  }
  return TcpPingResponse(requestId, clientTimestamp, serverTimestamp);
}

ArgList TcpPingResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_clientTimestampUtcInMillis);
  args.addInt64(m_serverTimestampUtcInMillis);
  return args;
}

QString TcpPingResponse::toString() const {
  // The base class supplies the shared part of the text, so only the two timestamps are added
  // here.
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_clientTimestampUtcInMillis"),
              QString::number(m_clientTimestampUtcInMillis));
  builder.add(QStringLiteral("m_serverTimestampUtcInMillis"),
              QString::number(m_serverTimestampUtcInMillis));
  return builder.toString();
}

}  // namespace client_server_protocol

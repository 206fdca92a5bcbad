/*
 * Converts the ping request between its C++ value and its argument list, with the request id held
 * by the Request base. fromArgs and toArgs must agree on item order and types.
 */
#include "control/PingRequest.h"

#include "ArgReader.h"

namespace morvek_server_control_protocol {

// The id 0 is a filler: a real request may carry it too, so test isNull() instead.
PingRequest::PingRequest() : Request(NetworkMessageType::PingRequest, true, 0) {}

PingRequest::PingRequest(qint32 requestId, qint64 clientTimestampUtcMillis, qint64 processId)
    : Request(NetworkMessageType::PingRequest, false, requestId),
      m_clientTimestampUtcMillis(clientTimestampUtcMillis),
      m_processId(processId) {}

PingRequest PingRequest::fromArgs(const ArgList &args) {
  ArgReader reader(args);
  const qint32 requestId = reader.readInt32();
  const qint64 clientTimestampUtcMillis = reader.readInt64();
  const qint64 processId = reader.readInt64();
  // Checked once after the reads; a missing or mistyped item gives the null request.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::PingRequest, args);
    return PingRequest();
  }
  return PingRequest(requestId, clientTimestampUtcMillis, processId);
}

ArgList PingRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_clientTimestampUtcMillis);
  args.addInt64(m_processId);
  return args;
}

QString PingRequest::toString() const {
  return bracketedText(QStringLiteral("m_requestId=%1, m_clientTimestampUtcMillis=%2")
                           .arg(requestId())
                           .arg(m_clientTimestampUtcMillis));
}

}  // namespace morvek_server_control_protocol

/*
 * Converts the ping response between its C++ value and its argument list, id first and timestamp
 * second. The Response base holds the id.
 */
#include "control/PingResponse.h"

#include "ArgReader.h"

namespace morvek_server_control_protocol {

PingResponse::PingResponse() : Response(NetworkMessageType::PingResponse, true, 0) {}

PingResponse::PingResponse(qint32 requestId, qint64 clientTimestampUtcMillis)
    : Response(NetworkMessageType::PingResponse, false, requestId),
      m_clientTimestampUtcMillis(clientTimestampUtcMillis) {}

PingResponse PingResponse::fromArgs(const ArgList &args) {
  ArgReader reader(args);
  const qint32 requestId = reader.readInt32();
  const qint64 clientTimestampUtcMillis = reader.readInt64();
  // Both items are required. Items after the second are not read, so a longer list is still
  // accepted.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::PingResponse, args);
    return PingResponse();
  }
  return PingResponse(requestId, clientTimestampUtcMillis);
}

ArgList PingResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_clientTimestampUtcMillis);
  return args;
}

// A null response prints Null in the brackets, although the field text is built in either case.
QString PingResponse::toString() const {
  return bracketedText(QStringLiteral("m_requestId=%1, m_clientTimestampUtcMillis=%2")
                           .arg(requestId())
                           .arg(m_clientTimestampUtcMillis));
}

}  // namespace morvek_server_control_protocol

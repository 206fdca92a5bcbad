/*
 * Carries a request id and a number choosing the thread to crash, where the number may be left out
 * on the wire. Reading accepts the short form, but writing puts out both items, so a short request
 * grows when written again.
 */
#include "diagnostics/SimulateServerCrashRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SimulateServerCrashRequest::SimulateServerCrashRequest()
    : Request(NetworkMessageType::SimulateServerCrashRequest) {}

SimulateServerCrashRequest::SimulateServerCrashRequest(qint32 requestId, qint8 crashThreadType)
    : Request(NetworkMessageType::SimulateServerCrashRequest, requestId),
      m_crashThreadType(crashThreadType) {}

SimulateServerCrashRequest SimulateServerCrashRequest::fromArgs(const ArgList &args) {
  // Read errors are not looked at: a failed read gives 0 and stops further reads.
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // The list [7] gives id 7 and type 0, and [7, 1] gives type 1. Type 0 is a real choice and not a
  // marker for absence, so a request without the item asks for the same crash as an explicit 0.
  const qint8 crashThreadType =
      reader.hasOptional(OptionalItemTest::AtLeast) ? reader.read<qint8>() : 0;
  return SimulateServerCrashRequest(requestId, crashThreadType);
}

ArgList SimulateServerCrashRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt8(m_crashThreadType);
  return args;
}

QString SimulateServerCrashRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_crashThreadType"), QString::number(m_crashThreadType));
  return builder.toString();
}

}  // namespace client_server_protocol

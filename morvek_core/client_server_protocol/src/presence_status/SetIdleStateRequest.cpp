/*
 * Turns an idle flag into a request of two arguments and back. fromArgs reads the items in the
 * order in which toArgs writes them, so the two have to change together. Unreadable arguments are
 * logged and give the default request, whose flag is false.
 */
#include "presence_status/SetIdleStateRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SetIdleStateRequest::SetIdleStateRequest() : Request(NetworkMessageType::SetIdleStateRequest) {}

SetIdleStateRequest::SetIdleStateRequest(qint32 requestId, bool isIdleState)
    : Request(NetworkMessageType::SetIdleStateRequest, requestId), m_isIdleState(isIdleState) {}

SetIdleStateRequest SetIdleStateRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const bool isIdleState = reader.read<bool>();
  // One check after both reads covers the id and the flag, so a flag that failed to read is not
  // passed on as a real value.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetIdleStateRequest, args);
    return SetIdleStateRequest();
  }
  return SetIdleStateRequest(requestId, isIdleState);
}

ArgList SetIdleStateRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addBool(m_isIdleState);
  return args;
}

QString SetIdleStateRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.addBool(QStringLiteral("m_isIdleState"), m_isIdleState);
  return builder.toString();
}

}  // namespace client_server_protocol

/*
 * Converts a logout request to and from an argument list whose single item is the request id. The
 * message names no user or session, so a receiver has to know from elsewhere whom it concerns. An
 * unreadable id is logged and gives a default-built request.
 */
#include "handshake_login_logout/LogoutRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

LogoutRequest::LogoutRequest() : Request(NetworkMessageType::LogoutRequest) {}

LogoutRequest::LogoutRequest(qint32 requestId)
    : Request(NetworkMessageType::LogoutRequest, requestId) {}

LogoutRequest LogoutRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::LogoutRequest, args);
    return LogoutRequest();
  }
  return LogoutRequest(requestId);
}

ArgList LogoutRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  return args;
}

QString LogoutRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  return builder.toString();
}

}  // namespace client_server_protocol

/*
 * Converts the request that names an existing user session to and from a two-item argument list,
 * id first. Both items are required, so a list holding just the id is logged and read as a
 * default-built request.
 */
#include "handshake_login_logout/InitConnectionRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

InitConnectionRequest::InitConnectionRequest()
    : Request(NetworkMessageType::InitConnectionRequest) {}

InitConnectionRequest::InitConnectionRequest(qint32 requestId, const QByteArray &userSessionId)
    : Request(NetworkMessageType::InitConnectionRequest, requestId),
      m_userSessionId(userSessionId) {}

InitConnectionRequest InitConnectionRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray userSessionId = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::InitConnectionRequest, args);
    return InitConnectionRequest();
  }
  return InitConnectionRequest(requestId, userSessionId);
}

ArgList InitConnectionRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(m_userSessionId);
  return args;
}

// The size is enough to tell an empty id from a filled one. Keep the bytes out when changing this
// text, because they are what the request presents to be attached to a session.
QString InitConnectionRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_userSessionId.size()"), QString::number(m_userSessionId.size()));
  return builder.toString();
}

}  // namespace client_server_protocol

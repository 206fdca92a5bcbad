/*
 * Converts a request that sets a VoIP device token to and from a two-item argument list of request
 * id and token. Unreadable arguments are logged and give the null request.
 */
#include "voip/SetVoIPDeviceTokenRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SetVoIPDeviceTokenRequest::SetVoIPDeviceTokenRequest()
    : Request(NetworkMessageType::SetVoIPDeviceTokenRequest) {}

SetVoIPDeviceTokenRequest::SetVoIPDeviceTokenRequest(qint32 requestId,
                                                     const QString &voIPDeviceToken)
    : Request(NetworkMessageType::SetVoIPDeviceTokenRequest, requestId),
      m_voIPDeviceToken(voIPDeviceToken) {}

SetVoIPDeviceTokenRequest SetVoIPDeviceTokenRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // The token is taken as an opaque string: its content is not examined here, and the reader's
  // error state alone decides whether the request is accepted.
  const QString token = reader.read<QString>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetVoIPDeviceTokenRequest, args);
    return SetVoIPDeviceTokenRequest();
  }
  return SetVoIPDeviceTokenRequest(requestId, token);
}

ArgList SetVoIPDeviceTokenRequest::toArgs() const {
  ArgList args;
  // The id goes first, as in the other requests here, and fromArgs reads it first.
  args.addInt32(requestId());
  args.addString(m_voIPDeviceToken);
  return args;
}

QString SetVoIPDeviceTokenRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_voIPDeviceToken"), m_voIPDeviceToken);
  return builder.toString();
}

}  // namespace client_server_protocol

/*
 * Answers a password change with an error value and a user id; neither password is sent back.
 * Three items travel in the order request id, error bytes, user id, and fromArgs() relies on
 * toArgs() keeping to it.
 */
#include "user/update/SetUserPasswordResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SetUserPasswordResponse::SetUserPasswordResponse()
    : Response(NetworkMessageType::SetUserPasswordResponse) {}

SetUserPasswordResponse::SetUserPasswordResponse(qint32 requestId, const ResponseError &error,
                                                 qint64 userId)
    : Response(NetworkMessageType::SetUserPasswordResponse, requestId, error), m_userId(userId) {}

SetUserPasswordResponse SetUserPasswordResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  const qint64 userId = reader.read<qint64>();
  // Wrong items lead to the default response, which also loses the request id, even when that was
  // read correctly. An error reported in well-formed items does not lead here and reaches the
  // caller through the constructor.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetUserPasswordResponse, args);
    return SetUserPasswordResponse();
  }
  return SetUserPasswordResponse(requestId, ResponseError::fromByteArray(errorBytes), userId);
}

ArgList SetUserPasswordResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  args.addInt64(m_userId);
  return args;
}

QString SetUserPasswordResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  return builder.toString();
}

}  // namespace client_server_protocol

/*
 * Answers a rename with an error value and the id of the user concerned. The error travels as a
 * byte array between the request id and the user id, and both conversions keep that order.
 */
#include "user/update/SetUserNameResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SetUserNameResponse::SetUserNameResponse() : Response(NetworkMessageType::SetUserNameResponse) {}

SetUserNameResponse::SetUserNameResponse(qint32 requestId, const ResponseError &error,
                                         qint64 userId)
    : Response(NetworkMessageType::SetUserNameResponse, requestId, error), m_userId(userId) {}

SetUserNameResponse SetUserNameResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  const qint64 userId = reader.read<qint64>();
  // Tests the item reads only. The error bytes are decoded afterwards, so a response that reports
  // a failure still counts as well-formed and keeps its request id and user id.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetUserNameResponse, args);
    return SetUserNameResponse();
  }
  return SetUserNameResponse(requestId, ResponseError::fromByteArray(errorBytes), userId);
}

ArgList SetUserNameResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  args.addInt64(m_userId);
  return args;
}

QString SetUserNameResponse::toString() const {
  // The base text comes first, and the user id is added to it.
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  return builder.toString();
}

}  // namespace client_server_protocol

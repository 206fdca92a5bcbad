/*
 * Moves a request for one user's sessions between its typed form and an argument list of request
 * id and user id. toArgs and fromArgs keep the same order and widths, Int32 and then Int64. A list
 * that does not read is logged and gives the default request.
 */
#include "user_session/UserSessionInfosRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

UserSessionInfosRequest::UserSessionInfosRequest()
    : Request(NetworkMessageType::UserSessionInfosRequest) {}

UserSessionInfosRequest::UserSessionInfosRequest(qint32 requestId, qint64 userId)
    : Request(NetworkMessageType::UserSessionInfosRequest, requestId), m_userId(userId) {}

UserSessionInfosRequest UserSessionInfosRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 userId = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UserSessionInfosRequest, args);
    // The default request has user id 0, so test for null before using the id.
    return UserSessionInfosRequest();
  }
  return UserSessionInfosRequest(requestId, userId);
}

ArgList UserSessionInfosRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_userId);
  return args;
}

QString UserSessionInfosRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("isNull()"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  return builder.toString();
}

}  // namespace client_server_protocol

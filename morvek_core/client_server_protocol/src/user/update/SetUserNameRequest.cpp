/*
 * Carries a user id and a user name as a request of three items. fromArgs() and toArgs() handle
 * them in the same order, and the name passes through without being checked or changed.
 */
#include "user/update/SetUserNameRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SetUserNameRequest::SetUserNameRequest() : Request(NetworkMessageType::SetUserNameRequest) {}

SetUserNameRequest::SetUserNameRequest(qint32 requestId, qint64 userId, const QString &userName)
    : Request(NetworkMessageType::SetUserNameRequest, requestId),
      m_userId(userId),
      m_userName(userName) {}

SetUserNameRequest SetUserNameRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 userId = reader.read<qint64>();
  const QString userName = reader.read<QString>();
  // Covers the three reads at once. If one item is wrong, the values read from the others are
  // dropped and the default request is returned.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetUserNameRequest, args);
    return SetUserNameRequest();
  }
  return SetUserNameRequest(requestId, userId, userName);
}

ArgList SetUserNameRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_userId);
  // The name stays last because fromArgs() reads it after the 64-bit id; swapping the two would
  // put each type in the wrong position.
  args.addString(m_userName);
  return args;
}

QString SetUserNameRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  builder.add(QStringLiteral("m_userName"), m_userName);
  return builder.toString();
}

}  // namespace client_server_protocol

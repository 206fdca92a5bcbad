/*
 * Carries the user name to be checked between an argument list and a request object. fromArgs
 * judges only whether the items can be read, not whether the name is acceptable, so that decision
 * is left to whoever handles the request.
 */
#include "user_registration/IsUserNameAvailableRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

IsUserNameAvailableRequest::IsUserNameAvailableRequest()
    : Request(NetworkMessageType::IsUserNameAvailableRequest) {}

IsUserNameAvailableRequest::IsUserNameAvailableRequest(qint32 requestId, const QString &userName)
    : Request(NetworkMessageType::IsUserNameAvailableRequest, requestId), m_userName(userName) {}

IsUserNameAvailableRequest IsUserNameAvailableRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QString userName = reader.read<QString>();
  // One check after both reads covers them together; neither value is used before it.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::IsUserNameAvailableRequest, args);
    return IsUserNameAvailableRequest();
  }
  return IsUserNameAvailableRequest(requestId, userName);
}

ArgList IsUserNameAvailableRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addString(m_userName);
  return args;
}

QString IsUserNameAvailableRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  // Lets a reader of the text tell a null request from one that really holds an empty name.
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_userName"), m_userName);
  return builder.toString();
}

}  // namespace client_server_protocol

/*
 * Carries a password change for one user: the id, the current password and the new one. Both
 * passwords are sent in full by toArgs(), while toString() gives only their lengths. The item
 * order is shared by toArgs() and fromArgs().
 */
#include "user/update/SetUserPasswordRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SetUserPasswordRequest::SetUserPasswordRequest()
    : Request(NetworkMessageType::SetUserPasswordRequest) {}

SetUserPasswordRequest::SetUserPasswordRequest(qint32 requestId, qint64 userId,
                                               const QString &currentPassword,
                                               const QString &newPassword)
    : Request(NetworkMessageType::SetUserPasswordRequest, requestId),
      m_userId(userId),
      m_currentPassword(currentPassword),
      m_newPassword(newPassword) {}

SetUserPasswordRequest SetUserPasswordRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 userId = reader.read<qint64>();
  // The current password comes before the new one. Both are strings, so swapping them on one side
  // would pass the type checks and silently exchange their meaning. The constructor arguments
  // carry the same risk.
  const QString currentPassword = reader.read<QString>();
  const QString newPassword = reader.read<QString>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetUserPasswordRequest, args);
    return SetUserPasswordRequest();
  }
  return SetUserPasswordRequest(requestId, userId, currentPassword, newPassword);
}

ArgList SetUserPasswordRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_userId);
  args.addString(m_currentPassword);
  args.addString(m_newPassword);
  return args;
}

QString SetUserPasswordRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  // Each length is counted in UTF-16 units: a current password "abcd" shows as 4, and an empty one
  // as 0.
  builder.add(QStringLiteral("m_currentPassword.length()"),
              QString::number(m_currentPassword.length()));
  builder.add(QStringLiteral("m_newPassword.length()"), QString::number(m_newPassword.length()));
  return builder.toString();
}

}  // namespace client_server_protocol

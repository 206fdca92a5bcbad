/*
 * Carries the name, password and properties of a user to be created, to and from an argument list.
 * The first three items are required, while the properties have a fallback.
 */
#include "user/create/CreateUserRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

CreateUserRequest::CreateUserRequest() : Request(NetworkMessageType::CreateUserRequest) {}

CreateUserRequest::CreateUserRequest(qint32 requestId, const QString &userName,
                                     const QString &password, const UserProperties &userProperties)
    : Request(NetworkMessageType::CreateUserRequest, requestId),
      m_userName(userName),
      m_password(password),
      m_userProperties(userProperties) {}

CreateUserRequest CreateUserRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QString userName = reader.read<QString>();
  const QString password = reader.read<QString>();
  // An empty array is the fallback for the properties, so they are decoded from empty bytes when
  // readTolerant resorts to it. Being the last item, they can fall back without shifting the
  // others.
  const QByteArray propertiesBytes = reader.readTolerant<QByteArray>(QByteArray());
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::CreateUserRequest, args);
    return CreateUserRequest();
  }
  return CreateUserRequest(requestId, userName, password,
                           UserProperties::fromByteArray(propertiesBytes));
}

ArgList CreateUserRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addString(m_userName);
  args.addString(m_password);
  args.addByteArray(m_userProperties.toByteArray());
  return args;
}

QString CreateUserRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_userName"), m_userName);
  // Only the length is shown, which keeps the password itself out of this text. QString counts
  // UTF-16 units, so a single emoji can count as 2.
  builder.add(QStringLiteral("m_password.length()"), QString::number(m_password.length()));
  builder.add(QStringLiteral("m_userProperties.toString()"), m_userProperties.toString());
  return builder.toString();
}

}  // namespace client_server_protocol

/*
 * Moves a self-registration request between its typed form and an argument list of one request id
 * and four strings. toArgs and fromArgs share the order user name, password, address, code, and
 * nothing but that order tells the strings apart. A list that does not read is logged and replaced
 * by the default-constructed request, so a caller never gets some of the fields without the
 * others.
 */
#include "user_registration/user_self_registration/UserSelfRegistrationRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

UserSelfRegistrationRequest::UserSelfRegistrationRequest()
    : Request(NetworkMessageType::UserSelfRegistrationRequest) {}

// The four strings have the same type, so the compiler does not notice arguments passed in the
// wrong order; the order here is also that of the argument list.
UserSelfRegistrationRequest::UserSelfRegistrationRequest(qint32 requestId, const QString &userName,
                                                         const QString &password,
                                                         const QString &emailAddress,
                                                         const QString &verificationCode)
    : Request(NetworkMessageType::UserSelfRegistrationRequest, requestId),
      m_userName(userName),
      m_password(password),
      m_emailAddress(emailAddress),
      m_verificationCode(verificationCode) {}

UserSelfRegistrationRequest UserSelfRegistrationRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QString userName = reader.read<QString>();
  const QString password = reader.read<QString>();
  const QString emailAddress = reader.read<QString>();
  const QString verificationCode = reader.read<QString>();
  // Checked once for all five reads, before any value is put into a request.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UserSelfRegistrationRequest, args);
    return UserSelfRegistrationRequest();
  }
  return UserSelfRegistrationRequest(requestId, userName, password, emailAddress, verificationCode);
}

ArgList UserSelfRegistrationRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // Swapping two of these lines without the same change in fromArgs would raise no read error: the
  // password, for example, would arrive as the user name.
  args.addString(m_userName);
  args.addString(m_password);
  args.addString(m_emailAddress);
  args.addString(m_verificationCode);
  return args;
}

QString UserSelfRegistrationRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_userName"), m_userName);
  // size() counts UTF-16 code units, so an eight-letter ASCII password shows as 8, while a
  // character outside the Basic Multilingual Plane adds 2.
  builder.add(QStringLiteral("m_password.size()"), QString::number(m_password.size()));
  builder.add(QStringLiteral("m_emailAddress"), m_emailAddress);
  builder.add(QStringLiteral("m_verificationCode.size()"),
              QString::number(m_verificationCode.size()));
  return builder.toString();
}

}  // namespace client_server_protocol

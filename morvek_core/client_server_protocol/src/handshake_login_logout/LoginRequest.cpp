/*
 * Converts a login request to and from a positional argument list. toArgs writes six items, while
 * fromArgs accepts as few as three: request id, user name and password. The client details are
 * filled with fallbacks when absent, and a read error discards everything in favour of a
 * default-built request.
 */
#include "handshake_login_logout/LoginRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

LoginRequest::LoginRequest() : Request(NetworkMessageType::LoginRequest) {}

LoginRequest::LoginRequest(qint32 requestId, const QString &userName, const QString &password,
                           ClientType clientType, const QString &clientDeviceToken,
                           bool isClientSignedByProductionCertificate)
    : Request(NetworkMessageType::LoginRequest, requestId),
      m_userName(userName),
      m_password(password),
      m_clientType(clientType),
      m_clientDeviceToken(clientDeviceToken),
      m_isClientSignedByProductionCertificate(isClientSignedByProductionCertificate) {}

LoginRequest LoginRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QString userName = reader.read<QString>();
  const QString password = reader.read<QString>();
  qint8 clientTypeValue = ClientType::Unknown;
  QString clientDeviceToken;
  // Differs from the member's initializer, which is false: a list without the flag reads as true,
  // while a default-built request holds false.
  bool isSigned = true;
  // A lone item 3 is ignored: it is read only with the token that follows it.
  if (reader.hasOptional(OptionalItemTest::AtLeast, 2)) {
    clientTypeValue = reader.read<qint8>();
    clientDeviceToken = reader.read<QString>();
    isSigned = reader.readOptional<bool>(OptionalItemTest::AtLeast, true);
  }
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::LoginRequest, args);
    return LoginRequest();
  }
  // The type is still a raw number up to here; ClientType::fromInt turns it into a ClientType
  // after the error check.
  return LoginRequest(requestId, userName, password, ClientType::fromInt(clientTypeValue),
                      clientDeviceToken, isSigned);
}

ArgList LoginRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addString(m_userName);
  args.addString(m_password);
  args.addInt8(qint8(m_clientType.toInt()));
  args.addString(m_clientDeviceToken);
  args.addBool(m_isClientSignedByProductionCertificate);
  return args;
}

QString LoginRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_userName"), m_userName);
  builder.add(QStringLiteral("m_clientType.name()"), m_clientType.name());
  builder.add(QStringLiteral("m_clientDeviceToken"), m_clientDeviceToken);
  builder.addBool(QStringLiteral("m_isClientSignedByProductionCertificate"),
                  m_isClientSignedByProductionCertificate);
  return builder.toString();
}

}  // namespace client_server_protocol

/*
 * Converts the outcome of a login to and from a positional argument list of five items, the first
 * three required. The status goes out as a number and comes back through
 * LoginResponseStatus::fromInt, which maps unknown numbers to UnknownError. The error passed to
 * the refusal constructor is not among the items, so the receiver learns of a refusal through the
 * status alone.
 */
#include "handshake_login_logout/LoginResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

LoginResponse::LoginResponse() : Response(NetworkMessageType::LoginResponse) {}

LoginResponse::LoginResponse(qint32 requestId, LoginResponseStatus status,
                             const QByteArray &userSessionId, qint64 userId,
                             bool isCloudModeEnabled)
    : Response(NetworkMessageType::LoginResponse, requestId, ResponseError()),
      m_status(status),
      m_userSessionId(userSessionId),
      m_userId(userId),
      m_isCloudModeEnabled(isCloudModeEnabled) {}

// The class initializers fill the other fields, so toArgs sends status 3, an empty session id,
// user id 0 and false.
LoginResponse::LoginResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::LoginResponse, requestId, error) {}

LoginResponse LoginResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint8 statusValue = reader.read<qint8>();
  const QByteArray userSessionId = reader.read<QByteArray>();
  // A missing user id reads as -1, whereas a refusal sends 0, so the two can be told apart. The
  // flag after it depends on position: four items give the sent id and false, three give -1 and
  // false.
  const qint64 userId = reader.readOptional<qint64>(OptionalItemTest::AtLeast, -1);
  const bool isCloudModeEnabled = reader.readOptional<bool>(OptionalItemTest::AtLeast, false);
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::LoginResponse, args);
    return LoginResponse();
  }
  return LoginResponse(requestId, LoginResponseStatus::fromInt(statusValue), userSessionId,
                       userId, isCloudModeEnabled);
}

ArgList LoginResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt8(qint8(m_status.toInt()));
  args.addByteArray(m_userSessionId);
  args.addInt64(m_userId);
  args.addBool(m_isCloudModeEnabled);
  return args;
}

QString LoginResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_status.name()"), m_status.name());
  builder.add(QStringLiteral("m_userSessionId.size()"), QString::number(m_userSessionId.size()));
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  builder.addBool(QStringLiteral("m_isCloudModeEnabled"), m_isCloudModeEnabled);
  return builder.toString();
}

}  // namespace client_server_protocol

/*
 * Moves the answer to a self-registration between its typed form and an argument list of request
 * id and outcome number. The outcome passes through UserSelfRegistrationError in both directions:
 * toInt on the way out, fromInt on the way in. Only a list that does not read gives the default
 * response; an unknown outcome number still gives a response with its request id.
 */
#include "user_registration/user_self_registration/UserSelfRegistrationResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

UserSelfRegistrationResponse::UserSelfRegistrationResponse()
    : Response(NetworkMessageType::UserSelfRegistrationResponse) {}

UserSelfRegistrationResponse::UserSelfRegistrationResponse(
    qint32 requestId, UserSelfRegistrationError userSelfRegistrationError)
    : Response(NetworkMessageType::UserSelfRegistrationResponse, requestId, ResponseError()),
      m_userSelfRegistrationError(userSelfRegistrationError) {}

UserSelfRegistrationResponse UserSelfRegistrationResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint8 userSelfRegistrationErrorValue = reader.read<qint8>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UserSelfRegistrationResponse, args);
    // The default response holds NoError, so a caller must not take that outcome as a success
    // without ruling out a null message.
    return UserSelfRegistrationResponse();
  }
  return UserSelfRegistrationResponse(
      requestId, UserSelfRegistrationError::fromInt(userSelfRegistrationErrorValue));
}

ArgList UserSelfRegistrationResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // The enum is stored as a qint8, so the cast from int loses nothing; CannotCreateUserInDatabase,
  // for example, goes out as 5.
  args.addInt8(qint8(m_userSelfRegistrationError.toInt()));
  return args;
}

QString UserSelfRegistrationResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_userSelfRegistrationError.name()"),
              m_userSelfRegistrationError.name());
  return builder.toString();
}

}  // namespace client_server_protocol

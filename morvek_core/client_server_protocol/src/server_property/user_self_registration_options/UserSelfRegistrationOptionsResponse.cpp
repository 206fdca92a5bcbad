/*
 * Converts the answer to the user self-registration options query to and from request id, error
 * and options, in that order. Two neighbouring items are byte arrays, so the reader cannot notice
 * by type if toArgs and fromArgs disagree on their order. A new item has to be added at the same
 * place in both methods.
 */
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

UserSelfRegistrationOptionsResponse::UserSelfRegistrationOptionsResponse()
    : Response(NetworkMessageType::UserSelfRegistrationOptionsResponse) {}

UserSelfRegistrationOptionsResponse::UserSelfRegistrationOptionsResponse(
    qint32 requestId, const ResponseError &error,
    const UserSelfRegistrationOptions &userSelfRegistrationOptions)
    : Response(NetworkMessageType::UserSelfRegistrationOptionsResponse, requestId, error),
      m_userSelfRegistrationOptions(userSelfRegistrationOptions) {}

UserSelfRegistrationOptionsResponse UserSelfRegistrationOptionsResponse::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  const QByteArray optionsBytes = reader.read<QByteArray>();
  // Covers all three reads at once. A list that lacks only the options still loses its id and
  // error, as the default response takes nothing over.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UserSelfRegistrationOptionsResponse, args);
    return UserSelfRegistrationOptionsResponse();
  }
  // Error and options are parsed independently, so options that turn out null leave the error and
  // the id as they were sent.
  return UserSelfRegistrationOptionsResponse(
      requestId, ResponseError::fromByteArray(errorBytes),
      UserSelfRegistrationOptions::fromByteArray(optionsBytes));
}

ArgList UserSelfRegistrationOptionsResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  args.addByteArray(m_userSelfRegistrationOptions.toByteArray());
  return args;
}

QString UserSelfRegistrationOptionsResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_userSelfRegistrationOptions.toString()"),
              m_userSelfRegistrationOptions.toString());
  return builder.toString();
}

}  // namespace client_server_protocol

/*
 * Converts the query for the user self-registration options to and from an argument list with the
 * request id as its single item. An unreadable list is logged and becomes a default-constructed
 * request, which keeps nothing of the input.
 */
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

UserSelfRegistrationOptionsRequest::UserSelfRegistrationOptionsRequest()
    : Request(NetworkMessageType::UserSelfRegistrationOptionsRequest) {}

UserSelfRegistrationOptionsRequest::UserSelfRegistrationOptionsRequest(qint32 requestId)
    : Request(NetworkMessageType::UserSelfRegistrationOptionsRequest, requestId) {}

UserSelfRegistrationOptionsRequest UserSelfRegistrationOptionsRequest::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // Needed before the id is used, as read returns a value even when it fails and that value says
  // nothing about the error.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UserSelfRegistrationOptionsRequest, args);
    return UserSelfRegistrationOptionsRequest();
  }
  return UserSelfRegistrationOptionsRequest(requestId);
}

ArgList UserSelfRegistrationOptionsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  return args;
}

QString UserSelfRegistrationOptionsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  // Shows whether the request is null, which the id alone would not make clear.
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  return builder.toString();
}

}  // namespace client_server_protocol

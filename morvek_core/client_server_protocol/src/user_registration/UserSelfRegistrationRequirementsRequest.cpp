/*
 * Carries a request whose only content is its id. fromArgs reads that id and toArgs writes it, and
 * the filled constructor is reached only when the read succeeded.
 */
#include "user_registration/UserSelfRegistrationRequirementsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

UserSelfRegistrationRequirementsRequest::UserSelfRegistrationRequirementsRequest()
    : Request(NetworkMessageType::UserSelfRegistrationRequirementsRequest) {}

// Takes the id that the base class stores; the class has no fields of its own to set.
UserSelfRegistrationRequirementsRequest::UserSelfRegistrationRequirementsRequest(qint32 requestId)
    : Request(NetworkMessageType::UserSelfRegistrationRequirementsRequest, requestId) {}

UserSelfRegistrationRequirementsRequest UserSelfRegistrationRequirementsRequest::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // Without this check a body lacking a readable id would pass for a real request with whatever
  // value the failed read returned.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UserSelfRegistrationRequirementsRequest, args);
    return UserSelfRegistrationRequirementsRequest();
  }
  return UserSelfRegistrationRequirementsRequest(requestId);
}

ArgList UserSelfRegistrationRequirementsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  return args;
}

QString UserSelfRegistrationRequirementsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  // The id is the one value the message holds, so the text shows it next to the null flag.
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  return builder.toString();
}

}  // namespace client_server_protocol

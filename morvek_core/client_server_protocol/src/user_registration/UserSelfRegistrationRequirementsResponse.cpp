/*
 * Carries two self-registration flags between an argument list and a response object. Both flags
 * have the same type, so their order alone tells them apart: enabled first, e-mail verification
 * second, in the constructor, fromArgs and toArgs alike.
 */
#include "user_registration/UserSelfRegistrationRequirementsResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

// Both flags keep their initial false, so a null response reads as registration switched off.
UserSelfRegistrationRequirementsResponse::UserSelfRegistrationRequirementsResponse()
    : Response(NetworkMessageType::UserSelfRegistrationRequirementsResponse) {}

// Swapping the two bool arguments would still compile, so callers must watch their order.
UserSelfRegistrationRequirementsResponse::UserSelfRegistrationRequirementsResponse(
    qint32 requestId, bool isUserSelfRegistrationEnabled, bool isEmailVerificationRequired)
    : Response(NetworkMessageType::UserSelfRegistrationRequirementsResponse, requestId,
               ResponseError()),
      m_isUserSelfRegistrationEnabled(isUserSelfRegistrationEnabled),
      m_isEmailVerificationRequired(isEmailVerificationRequired) {}

UserSelfRegistrationRequirementsResponse UserSelfRegistrationRequirementsResponse::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const bool isUserSelfRegistrationEnabled = reader.read<bool>();
  // Read after the enabled flag, matching toArgs. A body of [7, true, false] means that
  // registration is on and no e-mail verification is required.
  const bool isEmailVerificationRequired = reader.read<bool>();
  // A body with only one flag fails here as a whole, so the flag that was read is not passed on
  // with a made-up second one.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UserSelfRegistrationRequirementsResponse, args);
    return UserSelfRegistrationRequirementsResponse();
  }
  return UserSelfRegistrationRequirementsResponse(requestId, isUserSelfRegistrationEnabled,
                                                  isEmailVerificationRequired);
}

ArgList UserSelfRegistrationRequirementsResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addBool(m_isUserSelfRegistrationEnabled);
  args.addBool(m_isEmailVerificationRequired);
  return args;
}

QString UserSelfRegistrationRequirementsResponse::toString() const {
  // Starts from the base class's text, so what Response reports stands with the flags.
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.addBool(QStringLiteral("m_isUserSelfRegistrationEnabled"),
                  m_isUserSelfRegistrationEnabled);
  builder.addBool(QStringLiteral("m_isEmailVerificationRequired"), m_isEmailVerificationRequired);
  return builder.toString();
}

}  // namespace client_server_protocol

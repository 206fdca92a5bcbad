/*
 * Carries the verdict on a verification code between an argument list and a response object, as a
 * request id followed by one flag. An unreadable body leads to the default-built response, whose
 * flag is false.
 */
#include "user_registration/check_email_address_verification_code/CheckEmailAddressVerificationCodeResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

// Leaves the flag at false, so a null response can never pass for an accepted code.
CheckEmailAddressVerificationCodeResponse::CheckEmailAddressVerificationCodeResponse()
    : Response(NetworkMessageType::CheckEmailAddressVerificationCodeResponse) {}

// The default ResponseError stands in the base class's parameter because the body has only the id
// and the flag.
CheckEmailAddressVerificationCodeResponse::CheckEmailAddressVerificationCodeResponse(
    qint32 requestId, bool isVerificationCodeValid)
    : Response(NetworkMessageType::CheckEmailAddressVerificationCodeResponse, requestId,
               ResponseError()),
      m_isVerificationCodeValid(isVerificationCodeValid) {}

CheckEmailAddressVerificationCodeResponse CheckEmailAddressVerificationCodeResponse::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const bool isVerificationCodeValid = reader.read<bool>();
  // Tested before the flag is used: a body of [7] has an id but no verdict, and the result is the
  // null response, which drops the id 7 too.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::CheckEmailAddressVerificationCodeResponse, args);
    return CheckEmailAddressVerificationCodeResponse();
  }
  return CheckEmailAddressVerificationCodeResponse(requestId, isVerificationCodeValid);
}

ArgList CheckEmailAddressVerificationCodeResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addBool(m_isVerificationCodeValid);
  return args;
}

QString CheckEmailAddressVerificationCodeResponse::toString() const {
  // Begins with the base class's text, so the verdict is shown along with what Response reports.
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.addBool(QStringLiteral("m_isVerificationCodeValid"), m_isVerificationCodeValid);
  return builder.toString();
}

}  // namespace client_server_protocol

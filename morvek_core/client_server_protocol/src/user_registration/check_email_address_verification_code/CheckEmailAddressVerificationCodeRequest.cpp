/*
 * Carries a user name, an e-mail address and a verification code between an argument list and a
 * request object. The three are plain strings in a fixed order, which the constructor, fromArgs
 * and toArgs share. Whether the code is right is not judged here, and toString keeps the code
 * itself out of its text.
 */
#include "user_registration/check_email_address_verification_code/CheckEmailAddressVerificationCodeRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

CheckEmailAddressVerificationCodeRequest::CheckEmailAddressVerificationCodeRequest()
    : Request(NetworkMessageType::CheckEmailAddressVerificationCodeRequest) {}

// Three strings in a row: mixing up their order compiles without complaint and sends the wrong
// value in each place.
CheckEmailAddressVerificationCodeRequest::CheckEmailAddressVerificationCodeRequest(
    qint32 requestId, const QString &userName, const QString &emailAddress,
    const QString &verificationCode)
    : Request(NetworkMessageType::CheckEmailAddressVerificationCodeRequest, requestId),
      m_userName(userName),
      m_emailAddress(emailAddress),
      m_verificationCode(verificationCode) {}

CheckEmailAddressVerificationCodeRequest CheckEmailAddressVerificationCodeRequest::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // The reads follow the order in which toArgs adds the items; a change to one side alone would
  // put, say, the address into the user name without any reading error.
  const QString userName = reader.read<QString>();
  const QString emailAddress = reader.read<QString>();
  const QString verificationCode = reader.read<QString>();
  // Covers all four reads, so a body missing just the code gives a null request and not one with
  // an empty code.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::CheckEmailAddressVerificationCodeRequest, args);
    return CheckEmailAddressVerificationCodeRequest();
  }
  return CheckEmailAddressVerificationCodeRequest(requestId, userName, emailAddress,
                                                  verificationCode);
}

ArgList CheckEmailAddressVerificationCodeRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addString(m_userName);
  args.addString(m_emailAddress);
  args.addString(m_verificationCode);
  return args;
}

QString CheckEmailAddressVerificationCodeRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_userName"), m_userName);
  builder.add(QStringLiteral("m_emailAddress"), m_emailAddress);
  // The length is enough to spot an empty or cut-off code: a code of six characters appears as 6.
  builder.add(QStringLiteral("m_verificationCode.size()"),
              QString::number(m_verificationCode.size()));
  return builder.toString();
}

}  // namespace client_server_protocol

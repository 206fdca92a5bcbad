/*
 * Moves the answer to a verification code request between its typed form and an argument list of
 * request id, outcome number and error text. The outcome is an enum in the program and an Int8 in
 * the list: toArgs narrows it and fromArgs widens it again through the enum's fromInt. A list that
 * does not read is logged and gives the default response.
 */
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SendEmailAddressVerificationCodeResponse::SendEmailAddressVerificationCodeResponse()
    : Response(NetworkMessageType::SendEmailAddressVerificationCodeResponse) {}

// The base gets a default ResponseError whatever the outcome, so a caller learns of a failure from
// the enum and not from the base's error.
SendEmailAddressVerificationCodeResponse::SendEmailAddressVerificationCodeResponse(
    qint32 requestId, SendEmailAddressVerificationCodeError sendEmailAddressVerificationCodeError,
    const QString &errorString)
    : Response(NetworkMessageType::SendEmailAddressVerificationCodeResponse, requestId,
               ResponseError()),
      m_sendEmailAddressVerificationCodeError(sendEmailAddressVerificationCodeError),
      m_errorString(errorString) {}

SendEmailAddressVerificationCodeResponse SendEmailAddressVerificationCodeResponse::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint8 sendEmailAddressVerificationCodeErrorValue = reader.read<qint8>();
  const QString errorString = reader.read<QString>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SendEmailAddressVerificationCodeResponse, args);
    // The default response holds NoError, the member's initial value, so its outcome alone does
    // not tell a failed read from a success.
    return SendEmailAddressVerificationCodeResponse();
  }
  // The raw number becomes an enum only here, after the check, so a list that failed to read never
  // reaches fromInt.
  return SendEmailAddressVerificationCodeResponse(
      requestId,
      SendEmailAddressVerificationCodeError::fromInt(sendEmailAddressVerificationCodeErrorValue),
      errorString);
}

ArgList SendEmailAddressVerificationCodeResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // The item must stay an Int8, because fromArgs reads it as qint8.
  args.addInt8(qint8(m_sendEmailAddressVerificationCodeError.toInt()));
  args.addString(m_errorString);
  return args;
}

QString SendEmailAddressVerificationCodeResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_sendEmailAddressVerificationCodeError.name()"),
              m_sendEmailAddressVerificationCodeError.name());
  builder.add(QStringLiteral("m_errorString"), m_errorString);
  return builder.toString();
}

}  // namespace client_server_protocol

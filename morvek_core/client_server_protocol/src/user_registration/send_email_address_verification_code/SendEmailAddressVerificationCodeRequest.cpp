/*
 * Moves a request for an e-mailed verification code between its typed form and an argument list.
 * toArgs writes the request id, the user name and the address, and fromArgs reads them back by
 * position, so the two must change together. A list that does not read is logged and gives the
 * default-constructed request, not one that is partly filled.
 */
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SendEmailAddressVerificationCodeRequest::SendEmailAddressVerificationCodeRequest()
    : Request(NetworkMessageType::SendEmailAddressVerificationCodeRequest) {}

SendEmailAddressVerificationCodeRequest::SendEmailAddressVerificationCodeRequest(
    qint32 requestId, const QString &userName, const QString &emailAddress)
    : Request(NetworkMessageType::SendEmailAddressVerificationCodeRequest, requestId),
      m_userName(userName),
      m_emailAddress(emailAddress) {}

SendEmailAddressVerificationCodeRequest SendEmailAddressVerificationCodeRequest::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QString userName = reader.read<QString>();
  const QString emailAddress = reader.read<QString>();
  // One check after the last read covers all three items, so the locals must not be used before
  // it.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SendEmailAddressVerificationCodeRequest, args);
    return SendEmailAddressVerificationCodeRequest();
  }
  return SendEmailAddressVerificationCodeRequest(requestId, userName, emailAddress);
}

ArgList SendEmailAddressVerificationCodeRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // Both of these items are strings, so swapping them here would still read without an error in
  // fromArgs and would put the address in the user name.
  args.addString(m_userName);
  args.addString(m_emailAddress);
  return args;
}

QString SendEmailAddressVerificationCodeRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_userName"), m_userName);
  builder.add(QStringLiteral("m_emailAddress"), m_emailAddress);
  return builder.toString();
}

}  // namespace client_server_protocol

#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeError.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int8 m_sendEmailAddressVerificationCodeError, String m_errorString]: the
// outcome travels in the enum and its text, so the response has no error item.
class SendEmailAddressVerificationCodeResponse : public Response {
 public:
  SendEmailAddressVerificationCodeResponse();
  // errorString is filled only for EmailSendingError, with the mail client's error code.
  SendEmailAddressVerificationCodeResponse(
      qint32 requestId, SendEmailAddressVerificationCodeError sendEmailAddressVerificationCodeError,
      const QString &errorString);

  // A number outside the enum reads as UnspecifiedError; the message stays not null.
  static SendEmailAddressVerificationCodeResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  SendEmailAddressVerificationCodeError sendEmailAddressVerificationCodeError() const {
    return m_sendEmailAddressVerificationCodeError;
  }
  const QString &errorString() const { return m_errorString; }

  bool operator==(const SendEmailAddressVerificationCodeResponse &other) const = default;

 private:
  SendEmailAddressVerificationCodeError m_sendEmailAddressVerificationCodeError =
      SendEmailAddressVerificationCodeError::NoError;
  QString m_errorString;
};

}  // namespace client_server_protocol

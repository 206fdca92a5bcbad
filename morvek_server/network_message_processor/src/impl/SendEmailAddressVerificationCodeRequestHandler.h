#pragma once

#include "RequestHandler.h"
#include "SmtpClientError.h"
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeError.h"
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeRequest.h"

namespace network_message_processor_impl {

// Draws a verification code for a name and address not yet in use and mails it; answers when
// the SMTP client reports, or TimedOut when it has not within the send time-out.
class SendEmailAddressVerificationCodeRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  static constexpr int kDefaultSendTimeoutMillis = 15000;

  explicit SendEmailAddressVerificationCodeRequestHandler(
      const client_server_protocol::SendEmailAddressVerificationCodeRequest &request);

  // Before startAndDeleteLater.
  void setSendTimeoutMillis(int sendTimeoutMillis) { m_sendTimeoutMillis = sendTimeoutMillis; }

  void startAndDeleteLater() override;

 private:
  client_server_protocol::SendEmailAddressVerificationCodeError preliminaryError() const;
  void answer(client_server_protocol::SendEmailAddressVerificationCodeError error,
              const QString &errorString = QString());
  void onMailMessageSendingFinished(const QString &mailTag, const SmtpClientError &error);

  const client_server_protocol::SendEmailAddressVerificationCodeRequest m_request;
  int m_sendTimeoutMillis = kDefaultSendTimeoutMillis;
  bool m_isAnswered = false;
};

}  // namespace network_message_processor_impl

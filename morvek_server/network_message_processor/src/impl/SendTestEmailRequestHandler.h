#pragma once

#include "RequestHandler.h"
#include "SmtpClientError.h"
#include "server_property/smtp_server_options/SendTestEmailRequest.h"

namespace network_message_processor_impl {

// Mails a fixed test message through the stored SMTP options and answers with the outcome's
// description once the SMTP client reports, or with the connection failure once its time-out
// has passed: a server that never completes its dialogue leaves no request unanswered.
class SendTestEmailRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  static constexpr int kDefaultTimeoutMillis = 30000;

  explicit SendTestEmailRequestHandler(const client_server_protocol::SendTestEmailRequest &request);

  // Tests only: for the handlers started afterwards. Main thread.
  static void setTimeoutMillisForTesting(int millis);

  void startAndDeleteLater() override;

 private:
  void answer(const QString &errorText);
  void onMailMessageSendingFinished(const QString &mailTag, const SmtpClientError &error);
  void onTimeout();

  const client_server_protocol::SendTestEmailRequest m_request;
  bool m_isAnswered = false;
};

}  // namespace network_message_processor_impl

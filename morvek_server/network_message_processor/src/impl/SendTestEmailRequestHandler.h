#pragma once

#include "RequestHandler.h"
#include "SmtpClientError.h"
#include "server_property/smtp_server_options/SendTestEmailRequest.h"

namespace network_message_processor_impl {

// Mails a fixed test message through the stored SMTP options and answers with the outcome's
// description once the SMTP client reports; there is no time limit of its own.
class SendTestEmailRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SendTestEmailRequestHandler(const client_server_protocol::SendTestEmailRequest &request);

  void startAndDeleteLater() override;

 private:
  void answer(const QString &errorText);
  void onMailMessageSendingFinished(const QString &mailTag, const SmtpClientError &error);

  const client_server_protocol::SendTestEmailRequest m_request;
  bool m_isAnswered = false;
};

}  // namespace network_message_processor_impl

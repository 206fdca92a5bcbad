#pragma once

#include "RequestHandler.h"
#include "server_property/smtp_server_options/SmtpServerOptionsRequest.h"

namespace network_message_processor_impl {

// Answers with the stored SMTP options without the password.
class SmtpServerOptionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SmtpServerOptionsRequestHandler(
      const client_server_protocol::SmtpServerOptionsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SmtpServerOptionsRequest m_request;
};

}  // namespace network_message_processor_impl

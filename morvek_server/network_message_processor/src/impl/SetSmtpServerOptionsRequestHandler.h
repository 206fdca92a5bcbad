#pragma once

#include "RequestHandler.h"
#include "server_property/smtp_server_options/SetSmtpServerOptionsRequest.h"

namespace network_message_processor_impl {

// Stores the SMTP options unvalidated; an empty password keeps the stored one.
class SetSmtpServerOptionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetSmtpServerOptionsRequestHandler(
      const client_server_protocol::SetSmtpServerOptionsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetSmtpServerOptionsRequest m_request;
};

}  // namespace network_message_processor_impl

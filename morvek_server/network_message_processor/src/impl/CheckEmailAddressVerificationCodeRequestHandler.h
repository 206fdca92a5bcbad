#pragma once

#include "RequestHandler.h"
#include "user_registration/check_email_address_verification_code/CheckEmailAddressVerificationCodeRequest.h"

namespace network_message_processor_impl {

// Whether name, address and code match a pending verification; changes nothing.
class CheckEmailAddressVerificationCodeRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit CheckEmailAddressVerificationCodeRequestHandler(
      const client_server_protocol::CheckEmailAddressVerificationCodeRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::CheckEmailAddressVerificationCodeRequest m_request;
};

}  // namespace network_message_processor_impl

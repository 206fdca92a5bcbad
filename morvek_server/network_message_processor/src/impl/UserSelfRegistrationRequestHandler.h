#pragma once

#include "RequestHandler.h"
#include "user_registration/user_self_registration/UserSelfRegistrationRequest.h"

namespace network_message_processor_impl {

// Creates an active, non-administrator account when self-registration is on and, where
// required, the e-mail address was verified.
class UserSelfRegistrationRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit UserSelfRegistrationRequestHandler(
      const client_server_protocol::UserSelfRegistrationRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::UserSelfRegistrationRequest m_request;
};

}  // namespace network_message_processor_impl

#pragma once

#include "RequestHandler.h"
#include "user_registration/UserSelfRegistrationRequirementsRequest.h"

namespace network_message_processor_impl {

// Whether self-registration is on and whether it needs a verified e-mail address.
class UserSelfRegistrationRequirementsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit UserSelfRegistrationRequirementsRequestHandler(
      const client_server_protocol::UserSelfRegistrationRequirementsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::UserSelfRegistrationRequirementsRequest m_request;
};

}  // namespace network_message_processor_impl

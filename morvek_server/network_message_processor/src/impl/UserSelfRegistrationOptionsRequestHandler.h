/*
 * Declares the handler that returns the self-registration options. It takes nothing from the
 * client beyond the request itself, which is copied at construction and kept const until handle()
 * answers it.
 */
#pragma once

#include "RequestHandler.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsRequest.h"

namespace network_message_processor_impl {

// Answers with the stored self-registration options.
class UserSelfRegistrationOptionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit UserSelfRegistrationOptionsRequestHandler(
      const client_server_protocol::UserSelfRegistrationOptionsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::UserSelfRegistrationOptionsRequest m_request;
};

}  // namespace network_message_processor_impl

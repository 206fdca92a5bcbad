/*
 * Declares the handler that passes new self-registration options for the whole server to the
 * property engine.
 */
#pragma once

#include "RequestHandler.h"
#include "server_property/user_self_registration_options/SetUserSelfRegistrationOptionsRequest.h"

namespace network_message_processor_impl {

// Stores the self-registration options as sent.
class SetUserSelfRegistrationOptionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetUserSelfRegistrationOptionsRequestHandler(
      const client_server_protocol::SetUserSelfRegistrationOptionsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  // Kept for the handler's life, as handle needs both its options and its id for the answer.
  const client_server_protocol::SetUserSelfRegistrationOptionsRequest m_request;
};

}  // namespace network_message_processor_impl

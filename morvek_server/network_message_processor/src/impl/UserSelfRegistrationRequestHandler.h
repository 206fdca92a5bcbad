#pragma once

#include "RequestHandler.h"
#include "UserProperties.h"
#include "user_registration/user_self_registration/UserSelfRegistrationRequest.h"

namespace network_message_processor_impl {

// Creates an active, non-administrator account when self-registration is on and, where
// required, the e-mail address was verified. The hash is made off the main thread, and the
// request is checked again once it is there.
class UserSelfRegistrationRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit UserSelfRegistrationRequestHandler(
      const client_server_protocol::UserSelfRegistrationRequest &request);

  void startAndDeleteLater() override;

 private:
  // The answer to a request that cannot be served, with the properties of the account to be
  // made when it can (then null).
  client_server_protocol::Response *refusal(UserProperties *properties) const;
  client_server_protocol::Response *create(const QString &passwordHash);

  const client_server_protocol::UserSelfRegistrationRequest m_request;
};

}  // namespace network_message_processor_impl

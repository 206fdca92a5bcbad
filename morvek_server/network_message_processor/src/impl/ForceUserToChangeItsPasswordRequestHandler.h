#pragma once

#include "RequestHandler.h"
#include "user/update/ForceUserToChangeItsPasswordRequest.h"

namespace network_message_processor_impl {

// Gives the user a random temporary password that must be changed at the next login.
class ForceUserToChangeItsPasswordRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit ForceUserToChangeItsPasswordRequestHandler(
      const client_server_protocol::ForceUserToChangeItsPasswordRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::ForceUserToChangeItsPasswordRequest m_request;
};

}  // namespace network_message_processor_impl

#pragma once

#include "RequestHandler.h"
#include "user/create/CreateUserRequest.h"

namespace network_message_processor_impl {

// A new active account; answered without its password hash.
class CreateUserRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit CreateUserRequestHandler(const client_server_protocol::CreateUserRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::CreateUserRequest m_request;
};

}  // namespace network_message_processor_impl

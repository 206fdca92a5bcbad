#pragma once

#include "RequestHandler.h"
#include "user/create/CreateUserRequest.h"

namespace network_message_processor_impl {

// A new active account; answered without its password hash. The hash is made off the main
// thread, and the request is checked again once it is there.
class CreateUserRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit CreateUserRequestHandler(const client_server_protocol::CreateUserRequest &request)
      : m_request(request) {}

  void startAndDeleteLater() override;

 private:
  // The refusal of a request that cannot be served; null for one that can.
  client_server_protocol::Response *refusal() const;
  client_server_protocol::Response *create(const QString &passwordHash);

  const client_server_protocol::CreateUserRequest m_request;
};

}  // namespace network_message_processor_impl

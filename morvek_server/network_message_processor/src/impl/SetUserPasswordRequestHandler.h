#pragma once

#include "RequestHandler.h"
#include "user/update/SetUserPasswordRequest.h"

namespace network_message_processor_impl {

// Sets a new password; a requester who is no administrator must give the current one.
class SetUserPasswordRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetUserPasswordRequestHandler(
      const client_server_protocol::SetUserPasswordRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetUserPasswordRequest m_request;
};

}  // namespace network_message_processor_impl

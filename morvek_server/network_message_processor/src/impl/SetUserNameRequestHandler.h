#pragma once

#include "RequestHandler.h"
#include "user/update/SetUserNameRequest.h"

namespace network_message_processor_impl {

// Renames a user to a free, well-formed name.
class SetUserNameRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetUserNameRequestHandler(const client_server_protocol::SetUserNameRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetUserNameRequest m_request;
};

}  // namespace network_message_processor_impl

#pragma once

#include "RequestHandler.h"
#include "user_registration/IsUserNameAvailableRequest.h"

namespace network_message_processor_impl {

// Whether the name is well formed and unused; the registration settings do not matter.
class IsUserNameAvailableRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit IsUserNameAvailableRequestHandler(
      const client_server_protocol::IsUserNameAvailableRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::IsUserNameAvailableRequest m_request;
};

}  // namespace network_message_processor_impl

#pragma once

#include "RequestHandler.h"
#include "presence_status/SetIdleStateRequest.h"

namespace network_message_processor_impl {

// Sets the idle flag of the requesting session.
class SetIdleStateRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetIdleStateRequestHandler(const client_server_protocol::SetIdleStateRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetIdleStateRequest m_request;
};

}  // namespace network_message_processor_impl

#pragma once

#include "RequestHandler.h"
#include "call/EndCallRequest.h"

namespace network_message_processor_impl {

// Tells every member session of the room, the ender's own included, that the call ended.
class EndCallRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit EndCallRequestHandler(const client_server_protocol::EndCallRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::EndCallRequest m_request;
};

}  // namespace network_message_processor_impl

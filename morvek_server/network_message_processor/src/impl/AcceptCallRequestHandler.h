#pragma once

#include "RequestHandler.h"
#include "call/AcceptCallRequest.h"

namespace network_message_processor_impl {

// Tells the caller's sessions and the callee's other sessions that the callee took the call.
class AcceptCallRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit AcceptCallRequestHandler(const client_server_protocol::AcceptCallRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::AcceptCallRequest m_request;
};

}  // namespace network_message_processor_impl

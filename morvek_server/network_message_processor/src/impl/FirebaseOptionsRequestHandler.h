#pragma once

#include "RequestHandler.h"
#include "push_notifications/FirebaseOptionsRequest.h"

namespace network_message_processor_impl {

// Answers the Firebase identity Android clients register with; empty unless the server uses
// its own Android push options.
class FirebaseOptionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit FirebaseOptionsRequestHandler(
      const client_server_protocol::FirebaseOptionsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::FirebaseOptionsRequest m_request;
};

}  // namespace network_message_processor_impl

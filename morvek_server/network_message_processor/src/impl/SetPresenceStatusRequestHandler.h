/*
 * Declares the handler that answers a request to set the requesting user's presence status.
 */
#pragma once

#include "RequestHandler.h"
#include "presence_status/SetPresenceStatusRequest.h"

namespace network_message_processor_impl {

// Records the presence status the requesting user chose.
class SetPresenceStatusRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetPresenceStatusRequestHandler(
      const client_server_protocol::SetPresenceStatusRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  // Carries the status but is not asked for a user id; that comes from the session.
  const client_server_protocol::SetPresenceStatusRequest m_request;
};

}  // namespace network_message_processor_impl

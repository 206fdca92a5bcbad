#pragma once

#include "RequestHandler.h"
#include "presence_status/PresenceStatusesRequest.h"

namespace network_message_processor_impl {

// Answers the presence of the users the requester can see (administrators see everyone,
// others the users they share a room with, and themselves), narrowed to the ids asked for.
class PresenceStatusesRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit PresenceStatusesRequestHandler(
      const client_server_protocol::PresenceStatusesRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::PresenceStatusesRequest m_request;
};

}  // namespace network_message_processor_impl

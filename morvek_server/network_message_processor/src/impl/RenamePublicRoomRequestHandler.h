#pragma once

#include "RequestHandler.h"
#include "room/RenamePublicRoomRequest.h"

namespace network_message_processor_impl {

// Stores the new name as it came, blanks and all; an empty name is accepted.
class RenamePublicRoomRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit RenamePublicRoomRequestHandler(
      const client_server_protocol::RenamePublicRoomRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::RenamePublicRoomRequest m_request;
};

}  // namespace network_message_processor_impl

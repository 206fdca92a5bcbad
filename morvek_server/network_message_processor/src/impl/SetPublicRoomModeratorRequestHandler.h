#pragma once

#include "RequestHandler.h"
#include "user_to_room_relation/SetPublicRoomModeratorRequest.h"

namespace network_message_processor_impl {

// Makes a member of a room its moderator or takes the role away.
class SetPublicRoomModeratorRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetPublicRoomModeratorRequestHandler(
      const client_server_protocol::SetPublicRoomModeratorRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetPublicRoomModeratorRequest m_request;
};

}  // namespace network_message_processor_impl

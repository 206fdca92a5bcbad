#pragma once

#include "RequestHandler.h"
#include "user_to_room_relation/AddUserToPublicRoomRequest.h"

namespace network_message_processor_impl {

// Makes a user a member of a public room; a user who already is one stays as he is.
class AddUserToPublicRoomRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit AddUserToPublicRoomRequestHandler(
      const client_server_protocol::AddUserToPublicRoomRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::AddUserToPublicRoomRequest m_request;
};

}  // namespace network_message_processor_impl

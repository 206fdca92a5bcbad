#pragma once

#include "RequestHandler.h"
#include "user_to_room_relation/AddUserToPublicRoomsRequest.h"

namespace network_message_processor_impl {

// Makes a user a member of several public rooms and answers the requested rooms he is a
// member of afterwards, ascending; a room the engine refused is left out.
class AddUserToPublicRoomsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit AddUserToPublicRoomsRequestHandler(
      const client_server_protocol::AddUserToPublicRoomsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::AddUserToPublicRoomsRequest m_request;
};

}  // namespace network_message_processor_impl

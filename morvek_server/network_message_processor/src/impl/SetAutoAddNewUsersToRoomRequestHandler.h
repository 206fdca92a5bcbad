/*
 * Declares the handler that switches automatic joining of new users on or off for one room.
 */
#pragma once

#include "RequestHandler.h"
#include "room/SetAutoAddNewUsersToRoomRequest.h"

namespace network_message_processor_impl {

// Whether users created later join the room.
class SetAutoAddNewUsersToRoomRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetAutoAddNewUsersToRoomRequestHandler(
      const client_server_protocol::SetAutoAddNewUsersToRoomRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  // Carries the room id and the wanted value; a copy, so it outlives the constructor's argument.
  const client_server_protocol::SetAutoAddNewUsersToRoomRequest m_request;
};

}  // namespace network_message_processor_impl

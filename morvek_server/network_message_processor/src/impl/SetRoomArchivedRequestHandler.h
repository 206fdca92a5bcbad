#pragma once

#include "RequestHandler.h"
#include "user_to_room_relation/SetRoomArchivedRequest.h"

namespace network_message_processor_impl {

// Archives or unarchives the room for the requesting user; either way the room is unpinned.
class SetRoomArchivedRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetRoomArchivedRequestHandler(
      const client_server_protocol::SetRoomArchivedRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetRoomArchivedRequest m_request;
};

}  // namespace network_message_processor_impl

#pragma once

#include "RequestHandler.h"
#include "user_to_room_relation/SetRoomPinnedRequest.h"

namespace network_message_processor_impl {

// Pins or unpins the room for the requesting user; either way the room is unarchived.
class SetRoomPinnedRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetRoomPinnedRequestHandler(const client_server_protocol::SetRoomPinnedRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetRoomPinnedRequest m_request;
};

}  // namespace network_message_processor_impl

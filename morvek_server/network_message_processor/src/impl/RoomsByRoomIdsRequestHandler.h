#pragma once

#include "RequestHandler.h"
#include "room/RoomsByRoomIdsRequest.h"

namespace network_message_processor_impl {

// The requested rooms the requester is in, with all their memberships; others are left out.
class RoomsByRoomIdsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit RoomsByRoomIdsRequestHandler(
      const client_server_protocol::RoomsByRoomIdsRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::RoomsByRoomIdsRequest m_request;
};

}  // namespace network_message_processor_impl

#pragma once

#include "RequestHandler.h"
#include "room_picture/RoomPictureRequest.h"

namespace network_message_processor_impl {

// One room's picture, unless the client's copy is current.
class RoomPictureRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit RoomPictureRequestHandler(const client_server_protocol::RoomPictureRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::RoomPictureRequest m_request;
};

}  // namespace network_message_processor_impl

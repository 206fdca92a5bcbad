#pragma once

#include "RequestHandler.h"
#include "room_picture/SetRoomPictureRequest.h"

namespace network_message_processor_impl {

// Sets the room's picture, or removes it when the data is empty.
class SetRoomPictureRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetRoomPictureRequestHandler(
      const client_server_protocol::SetRoomPictureRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetRoomPictureRequest m_request;
};

}  // namespace network_message_processor_impl

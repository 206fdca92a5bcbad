#pragma once

#include "RequestHandler.h"
#include "room_picture/RoomPicturesChecksumRequest.h"

namespace network_message_processor_impl {

// A digest over the picture times of the requester's rooms.
class RoomPicturesChecksumRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit RoomPicturesChecksumRequestHandler(
      const client_server_protocol::RoomPicturesChecksumRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::RoomPicturesChecksumRequest m_request;
};

}  // namespace network_message_processor_impl

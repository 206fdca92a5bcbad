#pragma once

#include "RequestHandler.h"
#include "room/ClonePublicRoomRequest.h"

namespace network_message_processor_impl {

// A new public room with the old one's members and default settings, the cloner a moderator.
class ClonePublicRoomRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit ClonePublicRoomRequestHandler(
      const client_server_protocol::ClonePublicRoomRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::ClonePublicRoomRequest m_request;
};

}  // namespace network_message_processor_impl

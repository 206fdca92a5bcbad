#pragma once

#include "RequestHandler.h"
#include "room/CreatePublicRoomRequest.h"

namespace network_message_processor_impl {

// A new public room under the trimmed name, the requester its moderator.
class CreatePublicRoomRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit CreatePublicRoomRequestHandler(
      const client_server_protocol::CreatePublicRoomRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::CreatePublicRoomRequest m_request;
};

}  // namespace network_message_processor_impl

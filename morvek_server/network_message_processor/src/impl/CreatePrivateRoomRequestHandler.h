#pragma once

#include "RequestHandler.h"
#include "room/CreatePrivateRoomRequest.h"

namespace network_message_processor_impl {

// The private room of the requester and the other user: created when missing, reopened when
// the requester archived it, refused while it is open.
class CreatePrivateRoomRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit CreatePrivateRoomRequestHandler(
      const client_server_protocol::CreatePrivateRoomRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::CreatePrivateRoomRequest m_request;
};

}  // namespace network_message_processor_impl

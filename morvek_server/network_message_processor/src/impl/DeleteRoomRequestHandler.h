#pragma once

#include "RequestHandler.h"
#include "room/DeleteRoomRequest.h"

namespace network_message_processor_impl {

// Deletes a room with everything that belongs to it.
class DeleteRoomRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit DeleteRoomRequestHandler(const client_server_protocol::DeleteRoomRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::DeleteRoomRequest m_request;
};

}  // namespace network_message_processor_impl

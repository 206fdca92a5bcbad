/*
 * Declares the handler that takes a removal request and answers it through the RequestHandler
 * interface.
 */
#pragma once

#include "RequestHandler.h"
#include "user_to_room_relation/RemoveUserFromPublicRoomRequest.h"

namespace network_message_processor_impl {

// Ends a user's membership of a public room.
class RemoveUserFromPublicRoomRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit RemoveUserFromPublicRoomRequestHandler(
      const client_server_protocol::RemoveUserFromPublicRoomRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  // A const copy, so handle() does not depend on how long the message given to the constructor
  // lives.
  const client_server_protocol::RemoveUserFromPublicRoomRequest m_request;
};

}  // namespace network_message_processor_impl

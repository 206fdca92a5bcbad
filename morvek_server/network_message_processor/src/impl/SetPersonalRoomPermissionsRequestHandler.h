/*
 * Declares the handler that answers a request to set one user's personal permissions in one room.
 */
#pragma once

#include "RequestHandler.h"
#include "permissions/SetPersonalRoomPermissionsRequest.h"

namespace network_message_processor_impl {

// Sets a member's personal permissions in a room.
class SetPersonalRoomPermissionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetPersonalRoomPermissionsRequestHandler(
      const client_server_protocol::SetPersonalRoomPermissionsRequest &request);

  // The response carries the error of the relation update.
  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetPersonalRoomPermissionsRequest m_request;
};

}  // namespace network_message_processor_impl

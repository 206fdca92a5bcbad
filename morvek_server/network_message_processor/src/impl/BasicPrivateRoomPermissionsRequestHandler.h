#pragma once

#include "RequestHandler.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsRequest.h"

namespace network_message_processor_impl {

// Answers the permissions every member of a private room starts from.
class BasicPrivateRoomPermissionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit BasicPrivateRoomPermissionsRequestHandler(
      const client_server_protocol::BasicPrivateRoomPermissionsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::BasicPrivateRoomPermissionsRequest m_request;
};

}  // namespace network_message_processor_impl

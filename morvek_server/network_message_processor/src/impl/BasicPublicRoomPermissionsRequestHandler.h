#pragma once

#include "RequestHandler.h"
#include "permissions/public_room/BasicPublicRoomPermissionsRequest.h"

namespace network_message_processor_impl {

// Answers the permissions every member of a public room starts from.
class BasicPublicRoomPermissionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit BasicPublicRoomPermissionsRequestHandler(
      const client_server_protocol::BasicPublicRoomPermissionsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::BasicPublicRoomPermissionsRequest m_request;
};

}  // namespace network_message_processor_impl

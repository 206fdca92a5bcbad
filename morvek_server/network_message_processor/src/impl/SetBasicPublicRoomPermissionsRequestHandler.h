#pragma once

#include "RequestHandler.h"
#include "permissions/public_room/SetBasicPublicRoomPermissionsRequest.h"

namespace network_message_processor_impl {

// Stores the permissions every member of a public room starts from.
class SetBasicPublicRoomPermissionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetBasicPublicRoomPermissionsRequestHandler(
      const client_server_protocol::SetBasicPublicRoomPermissionsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetBasicPublicRoomPermissionsRequest m_request;
};

}  // namespace network_message_processor_impl

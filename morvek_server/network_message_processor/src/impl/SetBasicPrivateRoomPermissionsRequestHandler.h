#pragma once

#include "RequestHandler.h"
#include "permissions/private_room/SetBasicPrivateRoomPermissionsRequest.h"

namespace network_message_processor_impl {

// Stores the permissions every member of a private room starts from.
class SetBasicPrivateRoomPermissionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetBasicPrivateRoomPermissionsRequestHandler(
      const client_server_protocol::SetBasicPrivateRoomPermissionsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetBasicPrivateRoomPermissionsRequest m_request;
};

}  // namespace network_message_processor_impl

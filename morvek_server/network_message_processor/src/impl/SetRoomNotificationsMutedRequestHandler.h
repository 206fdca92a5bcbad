#pragma once

#include "RequestHandler.h"
#include "user_to_room_relation/SetRoomNotificationsMutedRequest.h"

namespace network_message_processor_impl {

// Mutes or unmutes the room's notifications for the requesting user.
class SetRoomNotificationsMutedRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetRoomNotificationsMutedRequestHandler(
      const client_server_protocol::SetRoomNotificationsMutedRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetRoomNotificationsMutedRequest m_request;
};

}  // namespace network_message_processor_impl

/*
 * Declares the handler that turns one self-remove request into its response when handle() is
 * called.
 */
#pragma once

#include "RequestHandler.h"
#include "room/SetCanUsersSelfRemoveFromRoomRequest.h"

namespace network_message_processor_impl {

// Whether users may leave the room by themselves.
class SetCanUsersSelfRemoveFromRoomRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetCanUsersSelfRemoveFromRoomRequestHandler(
      const client_server_protocol::SetCanUsersSelfRemoveFromRoomRequest &request)
      : m_request(request) {}

  // The response is allocated with new and the handler keeps no pointer to it.
  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetCanUsersSelfRemoveFromRoomRequest m_request;
};

}  // namespace network_message_processor_impl

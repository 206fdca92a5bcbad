/*
 * Declares the handler that turns one self-add request into its response when handle() is called.
 */
#pragma once

#include "RequestHandler.h"
#include "room/SetCanUsersSelfAddToRoomRequest.h"

namespace network_message_processor_impl {

// Whether users may join the room by themselves.
class SetCanUsersSelfAddToRoomRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetCanUsersSelfAddToRoomRequestHandler(
      const client_server_protocol::SetCanUsersSelfAddToRoomRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  // Held by value, so the constructor's argument need not outlive the handler.
  const client_server_protocol::SetCanUsersSelfAddToRoomRequest m_request;
};

}  // namespace network_message_processor_impl

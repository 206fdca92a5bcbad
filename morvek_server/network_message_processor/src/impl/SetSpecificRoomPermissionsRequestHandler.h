/*
 * Declares the handler that takes one room's specific permissions from a request and answers once
 * they are stored.
 */
#pragma once

#include "RequestHandler.h"
#include "permissions/SetSpecificRoomPermissionsRequest.h"

namespace network_message_processor_impl {

// Replaces the room's own permission layer.
class SetSpecificRoomPermissionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetSpecificRoomPermissionsRequestHandler(
      const client_server_protocol::SetSpecificRoomPermissionsRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  // Held by value, so the handler does not depend on how long the constructor's argument lives.
  const client_server_protocol::SetSpecificRoomPermissionsRequest m_request;
};

}  // namespace network_message_processor_impl

/*
 * Declares the handler that replaces the server-wide basic permissions with those from a request.
 */
#pragma once

#include "RequestHandler.h"
#include "permissions/basic_global/SetBasicGlobalPermissionsRequest.h"

namespace network_message_processor_impl {

// Stores the global permissions every user starts from.
class SetBasicGlobalPermissionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetBasicGlobalPermissionsRequestHandler(
      const client_server_protocol::SetBasicGlobalPermissionsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  // Kept as a const copy, so what handle() stores is what the constructor was given.
  const client_server_protocol::SetBasicGlobalPermissionsRequest m_request;
};

}  // namespace network_message_processor_impl

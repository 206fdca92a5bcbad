/*
 * Declares the handler that answers a request to replace one user's personal global permissions.
 */
#pragma once

#include "RequestHandler.h"
#include "permissions/SetPersonalGlobalPermissionsRequest.h"

namespace network_message_processor_impl {

// Replaces the user's personal layer of global permissions.
class SetPersonalGlobalPermissionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetPersonalGlobalPermissionsRequestHandler(
      const client_server_protocol::SetPersonalGlobalPermissionsRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  // The user id and the new permissions are both read from this copy, which stays unchanged.
  const client_server_protocol::SetPersonalGlobalPermissionsRequest m_request;
};

}  // namespace network_message_processor_impl

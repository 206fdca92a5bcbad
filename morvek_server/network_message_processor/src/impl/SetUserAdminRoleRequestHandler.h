/*
 * Declares the handler that changes one user's administrator flag and reports whether that user
 * was found.
 */
#pragma once

#include "RequestHandler.h"
#include "user/update/SetUserAdminRoleRequest.h"

namespace network_message_processor_impl {

// Grants or withdraws the administrator role.
class SetUserAdminRoleRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetUserAdminRoleRequestHandler(
      const client_server_protocol::SetUserAdminRoleRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  // The target user comes from this request; the base class's m_userId is the requester.
  const client_server_protocol::SetUserAdminRoleRequest m_request;
};

}  // namespace network_message_processor_impl

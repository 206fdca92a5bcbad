/*
 * Declares the handler that turns a request for the global defaults into a response built from the
 * server property engine; the request is copied in at construction.
 */
#pragma once

#include "RequestHandler.h"
#include "permissions/basic_global/BasicGlobalPermissionsRequest.h"

namespace network_message_processor_impl {

// Answers the global permissions every user starts from.
class BasicGlobalPermissionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit BasicGlobalPermissionsRequestHandler(
      const client_server_protocol::BasicGlobalPermissionsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::BasicGlobalPermissionsRequest m_request;
};

}  // namespace network_message_processor_impl

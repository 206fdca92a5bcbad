/*
 * Declares the handler that gives one user a new account status.
 */
#pragma once

#include "RequestHandler.h"
#include "user/update/SetUserStatusRequest.h"

namespace network_message_processor_impl {

// Changes the account status.
class SetUserStatusRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetUserStatusRequestHandler(const client_server_protocol::SetUserStatusRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  // Names the user to change, who need not be the requester.
  const client_server_protocol::SetUserStatusRequest m_request;
};

}  // namespace network_message_processor_impl

#pragma once

#include "RequestHandler.h"
#include "user_session/DeleteUserSessionRequest.h"

namespace network_message_processor_impl {

// Ends a session of the requesting user, or any session for an administrator. The session
// goes when control returns to the event loop, after the answer.
class DeleteUserSessionRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit DeleteUserSessionRequestHandler(
      const client_server_protocol::DeleteUserSessionRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::DeleteUserSessionRequest m_request;
};

}  // namespace network_message_processor_impl

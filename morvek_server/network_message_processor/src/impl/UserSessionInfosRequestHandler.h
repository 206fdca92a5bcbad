#pragma once

#include "RequestHandler.h"
#include "user_session/UserSessionInfosRequest.h"

namespace network_message_processor_impl {

// Lists the requesting user's own sessions, whoever the request names.
class UserSessionInfosRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit UserSessionInfosRequestHandler(
      const client_server_protocol::UserSessionInfosRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::UserSessionInfosRequest m_request;
};

}  // namespace network_message_processor_impl

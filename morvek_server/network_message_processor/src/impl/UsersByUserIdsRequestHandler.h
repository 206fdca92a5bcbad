#pragma once

#include "RequestHandler.h"
#include "user/UsersByUserIdsRequest.h"

namespace network_message_processor_impl {

// The requested users without password hashes; other users' personal details only with the
// permission to see them.
class UsersByUserIdsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit UsersByUserIdsRequestHandler(
      const client_server_protocol::UsersByUserIdsRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::UsersByUserIdsRequest m_request;
};

}  // namespace network_message_processor_impl

#pragma once

#include "RequestHandler.h"
#include "user/search/SearchUserRequest.h"

namespace network_message_processor_impl {

// Up to 10 users matching the phrase, redacted as every user sent out.
class SearchUserRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SearchUserRequestHandler(const client_server_protocol::SearchUserRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SearchUserRequest m_request;
};

}  // namespace network_message_processor_impl

#pragma once

#include "RequestHandler.h"
#include "user/update/SetUserProfileFieldsRequest.h"

namespace network_message_processor_impl {

// Replaces the profile fields, keeping permissions and account flags as stored.
class SetUserProfileFieldsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetUserProfileFieldsRequestHandler(
      const client_server_protocol::SetUserProfileFieldsRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetUserProfileFieldsRequest m_request;
};

}  // namespace network_message_processor_impl

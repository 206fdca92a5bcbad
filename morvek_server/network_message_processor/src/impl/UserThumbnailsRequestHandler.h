#pragma once

#include "RequestHandler.h"
#include "user_picture/UserThumbnailsRequest.h"

namespace network_message_processor_impl {

// 64x64 thumbnails of the users' pictures; empty bytes where there is none.
class UserThumbnailsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit UserThumbnailsRequestHandler(
      const client_server_protocol::UserThumbnailsRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::UserThumbnailsRequest m_request;
};

}  // namespace network_message_processor_impl

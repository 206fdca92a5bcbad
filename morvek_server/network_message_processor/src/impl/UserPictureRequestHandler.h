#pragma once

#include "RequestHandler.h"
#include "user_picture/UserPictureRequest.h"

namespace network_message_processor_impl {

// One user's picture, unless the client's copy is current.
class UserPictureRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit UserPictureRequestHandler(const client_server_protocol::UserPictureRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::UserPictureRequest m_request;
};

}  // namespace network_message_processor_impl

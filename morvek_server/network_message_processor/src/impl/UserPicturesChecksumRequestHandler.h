#pragma once

#include "RequestHandler.h"
#include "user_picture/UserPicturesChecksumRequest.h"

namespace network_message_processor_impl {

// Digests over the picture times of all users and of those sharing a room with the requester.
class UserPicturesChecksumRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit UserPicturesChecksumRequestHandler(
      const client_server_protocol::UserPicturesChecksumRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::UserPicturesChecksumRequest m_request;
};

}  // namespace network_message_processor_impl

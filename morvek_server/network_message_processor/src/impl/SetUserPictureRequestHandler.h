#pragma once

#include "RequestHandler.h"
#include "user_picture/SetUserPictureRequest.h"

namespace network_message_processor_impl {

// Sets the user's picture, or removes it when the data is empty.
class SetUserPictureRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetUserPictureRequestHandler(
      const client_server_protocol::SetUserPictureRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetUserPictureRequest m_request;
};

}  // namespace network_message_processor_impl

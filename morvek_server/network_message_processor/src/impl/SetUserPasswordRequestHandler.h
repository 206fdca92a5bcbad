#pragma once

#include "RequestHandler.h"
#include "core/ResponseError.h"
#include "user/update/SetUserPasswordRequest.h"

namespace network_message_processor_impl {

// Sets a new password; a requester who is no administrator must give the current one, which is
// checked off the main thread.
class SetUserPasswordRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetUserPasswordRequestHandler(
      const client_server_protocol::SetUserPasswordRequest &request)
      : m_request(request) {}

  void startAndDeleteLater() override;

 private:
  client_server_protocol::Response *setPassword(const QString &verifiedHash);
  client_server_protocol::Response *wrongCurrentPassword() const;
  client_server_protocol::Response *answer(
      const client_server_protocol::ResponseError &error) const;

  const client_server_protocol::SetUserPasswordRequest m_request;
};

}  // namespace network_message_processor_impl

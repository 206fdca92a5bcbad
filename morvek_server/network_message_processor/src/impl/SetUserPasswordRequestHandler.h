#pragma once

#include "RequestHandler.h"
#include "core/ResponseError.h"
#include "user/update/SetUserPasswordRequest.h"

namespace network_message_processor_impl {

// Sets a new password; a requester who is no administrator must give the current one, which is
// checked off the main thread, where the new hash is made too.
class SetUserPasswordRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetUserPasswordRequestHandler(
      const client_server_protocol::SetUserPasswordRequest &request)
      : m_request(request) {}

  void startAndDeleteLater() override;

 private:
  // Answers through finalize, now or once the new hash is made.
  void setPassword(const QString &verifiedHash);
  // The answer to a request that cannot be served; null for one that can.
  client_server_protocol::Response *refusal(const QString &verifiedHash) const;
  client_server_protocol::Response *store(const QString &verifiedHash, const QString &newHash);
  client_server_protocol::Response *wrongCurrentPassword() const;
  client_server_protocol::Response *answer(
      const client_server_protocol::ResponseError &error) const;

  const client_server_protocol::SetUserPasswordRequest m_request;
};

}  // namespace network_message_processor_impl

#pragma once

#include "RequestHandler.h"
#include "user/update/ForceUserToChangeItsPasswordRequest.h"

namespace network_message_processor_impl {

// Gives the user a random temporary password that must be changed at the next login; its hash
// is made off the main thread.
class ForceUserToChangeItsPasswordRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit ForceUserToChangeItsPasswordRequestHandler(
      const client_server_protocol::ForceUserToChangeItsPasswordRequest &request)
      : m_request(request) {}

  void startAndDeleteLater() override;

 private:
  // The refusal of a request that cannot be served; null for one that can.
  client_server_protocol::Response *refusal() const;
  client_server_protocol::Response *store(const QString &temporaryPassword,
                                          const QString &passwordHash);

  const client_server_protocol::ForceUserToChangeItsPasswordRequest m_request;
};

}  // namespace network_message_processor_impl

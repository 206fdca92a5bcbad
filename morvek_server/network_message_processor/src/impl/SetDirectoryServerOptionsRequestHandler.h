#pragma once

#include "RequestHandler.h"
#include "server_property/directory_server_options/SetDirectoryServerOptionsRequest.h"

namespace network_message_processor_impl {

// Stores the directory-server options, keeping the stored administrator password unless the
// request asks to change it.
class SetDirectoryServerOptionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetDirectoryServerOptionsRequestHandler(
      const client_server_protocol::SetDirectoryServerOptionsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::SetDirectoryServerOptionsRequest m_request;
};

}  // namespace network_message_processor_impl

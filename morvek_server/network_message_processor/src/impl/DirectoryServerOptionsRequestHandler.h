#pragma once

#include "RequestHandler.h"
#include "server_property/directory_server_options/DirectoryServerOptionsRequest.h"

namespace network_message_processor_impl {

// Answers with the stored directory-server options without the administrator password.
class DirectoryServerOptionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit DirectoryServerOptionsRequestHandler(
      const client_server_protocol::DirectoryServerOptionsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::DirectoryServerOptionsRequest m_request;
};

}  // namespace network_message_processor_impl

/*
 * Declares the handler that replaces the server's web-client options with those in a request.
 */
#pragma once

#include "RequestHandler.h"
#include "server_property/web_client_options/SetWebClientOptionsRequest.h"

namespace network_message_processor_impl {

// Stores the web-client options as sent.
class SetWebClientOptionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetWebClientOptionsRequestHandler(
      const client_server_protocol::SetWebClientOptionsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  // Own copy, read by handle for the options and for the request id.
  const client_server_protocol::SetWebClientOptionsRequest m_request;
};

}  // namespace network_message_processor_impl

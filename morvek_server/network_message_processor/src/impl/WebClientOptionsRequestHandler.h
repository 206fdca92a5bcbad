/*
 * Declares the handler that returns the web-client options; it keeps a const copy of the request,
 * from which handle() takes the id to answer under.
 */
#pragma once

#include "RequestHandler.h"
#include "server_property/web_client_options/WebClientOptionsRequest.h"

namespace network_message_processor_impl {

// Answers with the stored web-client options.
class WebClientOptionsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit WebClientOptionsRequestHandler(
      const client_server_protocol::WebClientOptionsRequest &request);

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::WebClientOptionsRequest m_request;
};

}  // namespace network_message_processor_impl

/*
 * Declares the handler for edits of a text message; the request is copied at construction, so the
 * handler doesn't depend on the caller's object staying alive.
 */
#pragma once

#include "RequestHandler.h"
#include "text_message/update/UpdateTextMessageRequest.h"

namespace network_message_processor_impl {

class UpdateTextMessageRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit UpdateTextMessageRequestHandler(
      const client_server_protocol::UpdateTextMessageRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::UpdateTextMessageRequest m_request;
};

}  // namespace network_message_processor_impl

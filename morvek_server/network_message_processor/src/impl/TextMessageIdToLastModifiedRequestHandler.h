/*
 * Declares the handler that answers a room and id range with last-modified times, working from its
 * own copy of the request.
 */
#pragma once

#include "RequestHandler.h"
#include "text_message/sync/TextMessageIdToLastModifiedRequest.h"

namespace network_message_processor_impl {

class TextMessageIdToLastModifiedRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit TextMessageIdToLastModifiedRequestHandler(
      const client_server_protocol::TextMessageIdToLastModifiedRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  // Held by value, so the handler does not depend on the lifetime of the constructor's argument.
  const client_server_protocol::TextMessageIdToLastModifiedRequest m_request;
};

}  // namespace network_message_processor_impl

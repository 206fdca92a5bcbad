/*
 * Declares the handler that returns messages by their ids, with the requester's user id passed
 * along to the engine's look-up.
 */
#pragma once

#include "RequestHandler.h"
#include "text_message/sync/TextMessagesRequest.h"

namespace network_message_processor_impl {

class TextMessagesRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit TextMessagesRequestHandler(const client_server_protocol::TextMessagesRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::TextMessagesRequest m_request;
};

}  // namespace network_message_processor_impl

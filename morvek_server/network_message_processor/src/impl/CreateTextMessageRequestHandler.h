/*
 * Answers a request to post a text message by storing it under the requesting user's id; the
 * answer carries the id given to the new message.
 */
#pragma once

#include "RequestHandler.h"
#include "text_message/create/CreateTextMessageRequest.h"

namespace network_message_processor_impl {

class CreateTextMessageRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit CreateTextMessageRequestHandler(
      const client_server_protocol::CreateTextMessageRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::CreateTextMessageRequest m_request;
};

}  // namespace network_message_processor_impl

/*
 * Declares the handler that holds one request to move an attachment until handle() is called.
 */
#pragma once

#include "RequestHandler.h"
#include "attachment/move_to_another_text_message/MoveAttachmentToAnotherTextMessageRequest.h"

namespace network_message_processor_impl {

class MoveAttachmentToAnotherTextMessageRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit MoveAttachmentToAnotherTextMessageRequestHandler(
      const client_server_protocol::MoveAttachmentToAnotherTextMessageRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  // A copy, so that the handler does not depend on how long the received message lives.
  const client_server_protocol::MoveAttachmentToAnotherTextMessageRequest m_request;
};

}  // namespace network_message_processor_impl

/*
 * Serves a request to delete one text message; the request copied at construction supplies both
 * the message id and the request id that the answer repeats.
 */
#pragma once

#include "RequestHandler.h"
#include "text_message/delete/DeleteTextMessageRequest.h"

namespace network_message_processor_impl {

class DeleteTextMessageRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit DeleteTextMessageRequestHandler(
      const client_server_protocol::DeleteTextMessageRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::DeleteTextMessageRequest m_request;
};

}  // namespace network_message_processor_impl

/*
 * Declares the handler that answers a request to update an attachment's state; it holds its own
 * copy of the request, which handle() reads to make the response.
 */
#pragma once

#include "RequestHandler.h"
#include "attachment/update/UpdateAttachmentStateRequest.h"

namespace network_message_processor_impl {

class UpdateAttachmentStateRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit UpdateAttachmentStateRequestHandler(
      const client_server_protocol::UpdateAttachmentStateRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::UpdateAttachmentStateRequest m_request;
};

}  // namespace network_message_processor_impl

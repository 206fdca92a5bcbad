/*
 * Serves a request to delete one attachment, and with it the message that carried it when that
 * message has nothing else left and the requester may delete it.
 */
#pragma once

#include "RequestHandler.h"
#include "attachment/delete/DeleteAttachmentRequest.h"

namespace network_message_processor_impl {

class DeleteAttachmentRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit DeleteAttachmentRequestHandler(
      const client_server_protocol::DeleteAttachmentRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::DeleteAttachmentRequest m_request;
};

}  // namespace network_message_processor_impl

/*
 * Declares the handler that renames an attachment.
 */
#pragma once

#include "RequestHandler.h"
#include "attachment/update/RenameAttachmentRequest.h"

namespace network_message_processor_impl {

class RenameAttachmentRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit RenameAttachmentRequestHandler(
      const client_server_protocol::RenameAttachmentRequest &request)
      : m_request(request) {}

  // Returns a newly allocated response; its error carries a text if the attachment is missing or
  // the new name is empty after trimming.
  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::RenameAttachmentRequest m_request;
};

}  // namespace network_message_processor_impl

/*
 * Declares the handler that gives an attachment its checksum and opens it for upload.
 */
#pragma once

#include "RequestHandler.h"
#include "attachment/update/SetAttachmentFileChecksumRequest.h"

namespace network_message_processor_impl {

class SetAttachmentFileChecksumRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetAttachmentFileChecksumRequestHandler(
      const client_server_protocol::SetAttachmentFileChecksumRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  // Copied from the constructor's argument, so the handler does not depend on the caller's object
  // staying alive.
  const client_server_protocol::SetAttachmentFileChecksumRequest m_request;
};

}  // namespace network_message_processor_impl

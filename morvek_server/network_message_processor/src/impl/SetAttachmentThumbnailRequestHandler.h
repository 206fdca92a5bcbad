/*
 * Declares the handler that stores an attachment's thumbnail and flags the attachment accordingly.
 */
#pragma once

#include "RequestHandler.h"
#include "attachment/thumbnail/SetAttachmentThumbnailRequest.h"

namespace network_message_processor_impl {

class SetAttachmentThumbnailRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetAttachmentThumbnailRequestHandler(
      const client_server_protocol::SetAttachmentThumbnailRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  // A const copy of the request, which handle() reads for the id and the image data.
  const client_server_protocol::SetAttachmentThumbnailRequest m_request;
};

}  // namespace network_message_processor_impl

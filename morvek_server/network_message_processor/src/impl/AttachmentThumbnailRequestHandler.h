/*
 * Handler for one thumbnail request; the attachment id from the stored copy serves the read and is
 * echoed in the reply, whether the read worked or not.
 */
#pragma once

#include "RequestHandler.h"
#include "attachment/thumbnail/AttachmentThumbnailRequest.h"

namespace network_message_processor_impl {

class AttachmentThumbnailRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit AttachmentThumbnailRequestHandler(
      const client_server_protocol::AttachmentThumbnailRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::AttachmentThumbnailRequest m_request;
};

}  // namespace network_message_processor_impl

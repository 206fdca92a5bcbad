/*
 * Holds a copy of one file info request, so that handle() can look up the attachment and its file
 * without the caller's request object.
 */
#pragma once

#include "RequestHandler.h"
#include "attachment/upload/AttachmentFileInfoRequest.h"

namespace network_message_processor_impl {

class AttachmentFileInfoRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit AttachmentFileInfoRequestHandler(
      const client_server_protocol::AttachmentFileInfoRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::AttachmentFileInfoRequest m_request;
};

}  // namespace network_message_processor_impl

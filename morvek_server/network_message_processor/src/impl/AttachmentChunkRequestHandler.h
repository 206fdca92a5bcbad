/*
 * Carries one attachment chunk request from construction to handle(), which reads the chunk from
 * file storage; the request is kept as a const copy and stays unchanged in between.
 */
#pragma once

#include "RequestHandler.h"
#include "attachment/download/AttachmentChunkRequest.h"

namespace network_message_processor_impl {

class AttachmentChunkRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit AttachmentChunkRequestHandler(
      const client_server_protocol::AttachmentChunkRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::AttachmentChunkRequest m_request;
};

}  // namespace network_message_processor_impl

/*
 * Wraps one request for a room's attachment pages; the room id and page size are read from the
 * stored copy when handle() runs.
 */
#pragma once

#include "RequestHandler.h"
#include "attachment/AttachmentPagesRequest.h"

namespace network_message_processor_impl {

class AttachmentPagesRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit AttachmentPagesRequestHandler(
      const client_server_protocol::AttachmentPagesRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::AttachmentPagesRequest m_request;
};

}  // namespace network_message_processor_impl

/*
 * Handler for one request about last-modified times in a room's id range; it keeps a const copy
 * because handle() uses room id and range for both query and reply.
 */
#pragma once

#include "RequestHandler.h"
#include "attachment/AttachmentIdToLastModifiedRequest.h"

namespace network_message_processor_impl {

class AttachmentIdToLastModifiedRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit AttachmentIdToLastModifiedRequestHandler(
      const client_server_protocol::AttachmentIdToLastModifiedRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::AttachmentIdToLastModifiedRequest m_request;
};

}  // namespace network_message_processor_impl

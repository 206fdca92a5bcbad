/*
 * Handles one request for summary checksums; the request supplies its id and the page size, while
 * handle() finds the rooms from the requester's user id.
 */
#pragma once

#include "RequestHandler.h"
#include "attachment/AttachmentSummaryChecksumsRequest.h"

namespace network_message_processor_impl {

class AttachmentSummaryChecksumsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit AttachmentSummaryChecksumsRequestHandler(
      const client_server_protocol::AttachmentSummaryChecksumsRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::AttachmentSummaryChecksumsRequest m_request;
};

}  // namespace network_message_processor_impl

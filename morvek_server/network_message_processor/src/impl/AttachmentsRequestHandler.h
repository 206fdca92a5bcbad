/*
 * Handler for one batch request of attachments by id; it owns a const copy of the request, from
 * which handle() takes the ids.
 */
#pragma once

#include "RequestHandler.h"
#include "attachment/AttachmentsRequest.h"

namespace network_message_processor_impl {

class AttachmentsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit AttachmentsRequestHandler(const client_server_protocol::AttachmentsRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::AttachmentsRequest m_request;
};

}  // namespace network_message_processor_impl

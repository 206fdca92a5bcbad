/*
 * Handler for one attachment creation request; the stored copy supplies the message id or -1, the
 * room id, the file name and the file size to handle().
 */
#pragma once

#include "RequestHandler.h"
#include "attachment/create/CreateAttachmentRequest.h"

namespace network_message_processor_impl {

class CreateAttachmentRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit CreateAttachmentRequestHandler(
      const client_server_protocol::CreateAttachmentRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::CreateAttachmentRequest m_request;
};

}  // namespace network_message_processor_impl

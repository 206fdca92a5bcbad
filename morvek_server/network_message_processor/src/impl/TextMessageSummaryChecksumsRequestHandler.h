/*
 * Declares the handler that answers with message summary checksums for the requester's rooms; the
 * request supplies the page size and the user id decides the rooms.
 */
#pragma once

#include "RequestHandler.h"
#include "text_message/sync/TextMessageSummaryChecksumsRequest.h"

namespace network_message_processor_impl {

class TextMessageSummaryChecksumsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit TextMessageSummaryChecksumsRequestHandler(
      const client_server_protocol::TextMessageSummaryChecksumsRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::TextMessageSummaryChecksumsRequest m_request;
};

}  // namespace network_message_processor_impl

/*
 * Declares the handler for a batch of read times, where the request may leave out the times and
 * send only message ids.
 */
#pragma once

#include "RequestHandler.h"
#include "text_message/read_timestamps/SetTextMessagesReadTimestampsRequest.h"

namespace network_message_processor_impl {

class SetTextMessagesReadTimestampsRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit SetTextMessagesReadTimestampsRequestHandler(
      const client_server_protocol::SetTextMessagesReadTimestampsRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  // Const, so the id and time lists stay the same length while handle pairs them.
  const client_server_protocol::SetTextMessagesReadTimestampsRequest m_request;
};

}  // namespace network_message_processor_impl

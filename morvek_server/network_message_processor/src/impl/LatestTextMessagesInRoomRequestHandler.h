/*
 * Declares the handler for a client that catches up on one room: it names the last message id it
 * has and a limit, and gets newer messages back.
 */
#pragma once

#include "RequestHandler.h"
#include "text_message/sync/LatestTextMessagesInRoomRequest.h"

namespace network_message_processor_impl {

class LatestTextMessagesInRoomRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit LatestTextMessagesInRoomRequestHandler(
      const client_server_protocol::LatestTextMessagesInRoomRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::LatestTextMessagesInRoomRequest m_request;
};

}  // namespace network_message_processor_impl

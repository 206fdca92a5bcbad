/*
 * Declares the handler for paging through a room's discussion; direction, boundary, parent and
 * limit are all read from the stored request when handle runs.
 */
#pragma once

#include "RequestHandler.h"
#include "text_message/pagination/TextMessagesInRoomRequest.h"

namespace network_message_processor_impl {

class TextMessagesInRoomRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit TextMessagesInRoomRequestHandler(
      const client_server_protocol::TextMessagesInRoomRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::TextMessagesInRoomRequest m_request;
};

}  // namespace network_message_processor_impl

#pragma once

#include "RequestHandler.h"
#include "room/ClearChatHistoryRequest.h"

namespace network_message_processor_impl {

// Answers at once; the clearing runs shortly after on the main thread, tied to the server.
class ClearChatHistoryRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit ClearChatHistoryRequestHandler(
      const client_server_protocol::ClearChatHistoryRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  const client_server_protocol::ClearChatHistoryRequest m_request;
};

}  // namespace network_message_processor_impl

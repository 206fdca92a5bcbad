/*
 * Declares a handler that overrides startAndDeleteLater instead of handle, because its answer is
 * built by a thread pool task.
 */
#pragma once

#include "RequestHandler.h"
#include "text_message/sync/TextMessagePagesRequest.h"

namespace network_message_processor_impl {

class TextMessagePagesRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit TextMessagePagesRequestHandler(
      const client_server_protocol::TextMessagePagesRequest &request)
      : m_request(request) {}

  // Returns before the answer exists; the task's done signal later leads to finalize.
  void startAndDeleteLater() override;

 private:
  const client_server_protocol::TextMessagePagesRequest m_request;
};

}  // namespace network_message_processor_impl

#pragma once

#include <QtGlobal>

#include "RequestHandler.h"
#include "text_message/sync/TextMessageBundleRequest.h"

namespace network_message_processor_impl {

class FrameBoundedTextMessages;

class TextMessageBundleRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit TextMessageBundleRequestHandler(
      const client_server_protocol::TextMessageBundleRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

 private:
  // The room's messages from the first id not below the minimum on, ascending, each with its
  // attachments, until the bundle is full.
  void textMessagesWithTheirAttachments(qint64 roomId, qint64 minTextMessageId,
                                        FrameBoundedTextMessages *collected) const;

  const client_server_protocol::TextMessageBundleRequest m_request;
};

}  // namespace network_message_processor_impl

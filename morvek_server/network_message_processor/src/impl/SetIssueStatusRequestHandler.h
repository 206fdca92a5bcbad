/*
 * Fills in the issue status step of the shared text message setter, with the request and response
 * types given as template arguments.
 */
#pragma once

#include "impl/TextMessageSetterRequestHandler.h"
#include "text_message/update/SetIssueStatusRequest.h"

namespace network_message_processor_impl {

class SetIssueStatusRequestHandler
    : public TextMessageSetterRequestHandler<client_server_protocol::SetIssueStatusRequest,
                                             client_server_protocol::SetIssueStatusResponse> {
  Q_OBJECT

 public:
  explicit SetIssueStatusRequestHandler(
      const client_server_protocol::SetIssueStatusRequest &request)
      : TextMessageSetterRequestHandler(request, NotFoundText::Short, Stamp::MarkAsRead) {}

 protected:
  // Only edits the message it is handed; nothing is looked up, stored or answered here.
  void change(TextMessage *textMessage) const override {
    textMessage->mutableProperties().setIssueStatus(m_request.issueStatus());
  }
};

}  // namespace network_message_processor_impl

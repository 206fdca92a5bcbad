/*
 * Fills in the issue type step of the shared text message setter, using the same constructor
 * options as the issue status handler.
 */
#pragma once

#include "impl/TextMessageSetterRequestHandler.h"
#include "text_message/update/SetIssueTypeRequest.h"

namespace network_message_processor_impl {

class SetIssueTypeRequestHandler
    : public TextMessageSetterRequestHandler<client_server_protocol::SetIssueTypeRequest,
                                             client_server_protocol::SetIssueTypeResponse> {
  Q_OBJECT

 public:
  explicit SetIssueTypeRequestHandler(const client_server_protocol::SetIssueTypeRequest &request)
      : TextMessageSetterRequestHandler(request, NotFoundText::Short, Stamp::MarkAsRead) {}

 protected:
  // The type is written as requested, with no check here against the message's current properties.
  void change(TextMessage *textMessage) const override {
    textMessage->mutableProperties().setIssueType(m_request.issueType());
  }
};

}  // namespace network_message_processor_impl

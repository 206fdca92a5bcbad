/*
 * Sets the priority of a text message by supplying only the change step to the shared setter
 * template, which is told the request and response types, the not-found wording and the stamp to
 * use.
 */
#pragma once

#include "impl/TextMessageSetterRequestHandler.h"
#include "text_message/update/SetTextMessagePriorityRequest.h"

namespace network_message_processor_impl {

class SetTextMessagePriorityRequestHandler
    : public TextMessageSetterRequestHandler<
          client_server_protocol::SetTextMessagePriorityRequest,
          client_server_protocol::SetTextMessagePriorityResponse> {
  Q_OBJECT

 public:
  explicit SetTextMessagePriorityRequestHandler(
      const client_server_protocol::SetTextMessagePriorityRequest &request)
      : TextMessageSetterRequestHandler(request, NotFoundText::Short, Stamp::MarkAsRead) {}

 protected:
  // Edits only the message passed in; the priority goes in as sent, with no range check at this
  // point.
  void change(TextMessage *textMessage) const override {
    textMessage->mutableProperties().setPriority(m_request.textMessagePriority());
  }
};

}  // namespace network_message_processor_impl

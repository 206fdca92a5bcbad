/*
 * Changes the type of a text message through the shared setter template, and fills in the
 * properties that an issue or a meeting starts with.
 */
#pragma once

#include "impl/TextMessageSetterRequestHandler.h"
#include "text_message/update/SetTextMessageTypeRequest.h"

namespace network_message_processor_impl {

class SetTextMessageTypeRequestHandler
    : public TextMessageSetterRequestHandler<client_server_protocol::SetTextMessageTypeRequest,
                                             client_server_protocol::SetTextMessageTypeResponse> {
  Q_OBJECT

 public:
  explicit SetTextMessageTypeRequestHandler(
      const client_server_protocol::SetTextMessageTypeRequest &request)
      : TextMessageSetterRequestHandler(request, NotFoundText::Short, Stamp::MarkAsRead) {}

 protected:
  // 1800000 ms / 60000 = 30 minutes, the length given to a message that becomes a meeting.
  static constexpr qint64 kMeetingDurationMillis = 1800000;

  // An issue gets the requesting user as its sole assignee, and a meeting gets the current time
  // with the default length. For other types the properties are left alone.
  void change(TextMessage *textMessage) const override {
    const TextMessageType type = m_request.textMessageType();
    textMessage->setTextMessageType(type);
    if (type == TextMessageType::Issue) {
      textMessage->mutableProperties().setIssueAssignees({m_userId});
    } else if (type == TextMessageType::Meeting) {
      textMessage->mutableProperties().setDateTimeDuration(
          DateTimeDuration(currentUtcMillis(), kMeetingDurationMillis));
    }
  }
};

}  // namespace network_message_processor_impl

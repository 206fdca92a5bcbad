/*
 * Fills in the meeting time step of the shared text message setter, with the short not-found text
 * and the mark-as-read stamp.
 */
#pragma once

#include "impl/TextMessageSetterRequestHandler.h"
#include "text_message/update/SetMeetingDateTimeDurationRequest.h"

namespace network_message_processor_impl {

class SetMeetingDateTimeDurationRequestHandler
    : public TextMessageSetterRequestHandler<
          client_server_protocol::SetMeetingDateTimeDurationRequest,
          client_server_protocol::SetMeetingDateTimeDurationResponse> {
  Q_OBJECT

 public:
  explicit SetMeetingDateTimeDurationRequestHandler(
      const client_server_protocol::SetMeetingDateTimeDurationRequest &request)
      : TextMessageSetterRequestHandler(request, NotFoundText::Short, Stamp::MarkAsRead) {}

 protected:
  // Date, time and duration travel as one value, so a request replaces them together.
  void change(TextMessage *textMessage) const override {
    textMessage->mutableProperties().setDateTimeDuration(m_request.meetingDateTimeDuration());
  }
};

}  // namespace network_message_processor_impl

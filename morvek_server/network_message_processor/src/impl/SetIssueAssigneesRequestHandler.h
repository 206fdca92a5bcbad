/*
 * Fills in the assignee step of the shared text message setter: change() puts the requested user
 * ids on the message.
 */
#pragma once

#include "impl/TextMessageSetterRequestHandler.h"
#include "text_message/update/SetIssueAssigneesRequest.h"

namespace network_message_processor_impl {

class SetIssueAssigneesRequestHandler
    : public TextMessageSetterRequestHandler<client_server_protocol::SetIssueAssigneesRequest,
                                             client_server_protocol::SetIssueAssigneesResponse> {
  Q_OBJECT

 public:
  // Asks for the long not-found text, where the status, type and meeting time handlers ask for the
  // short one.
  explicit SetIssueAssigneesRequestHandler(
      const client_server_protocol::SetIssueAssigneesRequest &request)
      : TextMessageSetterRequestHandler(request, NotFoundText::Long, Stamp::MarkAsRead) {}

 protected:
  void change(TextMessage *textMessage) const override {
    textMessage->mutableProperties().setIssueAssignees(m_request.issueAssigneesUserIds().list());
  }
};

}  // namespace network_message_processor_impl

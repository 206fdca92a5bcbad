/*
 * Records the requesting user's reaction to a text message through the shared setter template,
 * with the long not-found text and a stamp that only touches the message.
 */
#pragma once

#include "impl/TextMessageSetterRequestHandler.h"
#include "text_message/update/SetTextMessageUserReactionRequest.h"

namespace network_message_processor_impl {

class SetTextMessageUserReactionRequestHandler
    : public TextMessageSetterRequestHandler<
          client_server_protocol::SetTextMessageUserReactionRequest,
          client_server_protocol::SetTextMessageUserReactionResponse> {
  Q_OBJECT

 public:
  explicit SetTextMessageUserReactionRequestHandler(
      const client_server_protocol::SetTextMessageUserReactionRequest &request)
      : TextMessageSetterRequestHandler(request, NotFoundText::Long, Stamp::TouchOnly) {}

 protected:
  // The reaction is filed under the requester's id, not under an id from the request, so a request
  // cannot set a reaction for somebody else.
  void change(TextMessage *textMessage) const override {
    textMessage->mutableProperties().mutableUserReactions().setReaction(
        m_userId, m_request.reactionUnicodeText());
  }
};

}  // namespace network_message_processor_impl

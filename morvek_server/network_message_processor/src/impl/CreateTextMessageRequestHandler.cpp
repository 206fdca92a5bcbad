#include "impl/CreateTextMessageRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "TextMessageEngine.h"
#include "impl/AuthorEditableProperties.h"
#include "text_message/create/CreateTextMessageResponse.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *CreateTextMessageRequestHandler::handle() {
  // The fields an edit may change, nothing more: reactions and read times are other users'
  // (the engine adds the author's read time), and a new message has never been edited.
  const TextMessageProperties sent = TextMessageProperties::fromByteArray(m_request.properties());
  TextMessageProperties properties;
  copyAuthorEditableProperties(sent, &properties);
  const qint64 textMessageId = m_server->engine()->textMessageEngine()->createTextMessage(
      m_userId, m_request.roomId(), m_request.parentTextMessageId(), m_request.textMessageType(),
      m_request.textMarkupType(), m_request.text(), properties);
  return new CreateTextMessageResponse(m_request.requestId(), textMessageId);
}

}  // namespace network_message_processor_impl

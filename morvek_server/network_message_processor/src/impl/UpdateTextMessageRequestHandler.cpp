/*
 * Applies an edit to a stored text message. The message is loaded by the id in the request,
 * changed as a local object, and written back through the text message engine in one update. An
 * unknown id is answered with an error before anything is written.
 */
#include "impl/UpdateTextMessageRequestHandler.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "TextMessageEngine.h"
#include "UtcClock.h"
#include "impl/AuthorEditableProperties.h"
#include "text_message/update/UpdateTextMessageResponse.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *UpdateTextMessageRequestHandler::handle() {
  TextMessageEngine *engine = m_server->engine()->textMessageEngine();
  TextMessage textMessage = engine->textMessageByTextMessageId(m_request.textMessageId());
  if (textMessage.isNull()) {
    return new UpdateTextMessageResponse(
        m_request.requestId(), ResponseError(textMessageNotFoundText(m_request.textMessageId())));
  }
  textMessage.setTextMessageType(m_request.textMessageType());
  textMessage.setTextMarkupType(m_request.textMarkupType());
  textMessage.setText(m_request.text());
  // Only what the author edits; read times and reactions belong to the other users.
  const TextMessageProperties edited = TextMessageProperties::fromByteArray(m_request.properties());
  // A reference into the loaded message, so the edits below change textMessage itself and reach
  // the store with updateTextMessage.
  TextMessageProperties &properties = textMessage.mutableProperties();
  properties.setLastEditedUtcMillis(currentUtcMillis());
  copyAuthorEditableProperties(edited, &properties);
  // The editor counts as a reader of the new text.
  textMessage.markAsReadBy(m_userId);
  engine->updateTextMessage(textMessage);
  return new UpdateTextMessageResponse(m_request.requestId(), textMessage.textMessageId());
}

}  // namespace network_message_processor_impl

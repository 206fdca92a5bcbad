/*
 * Creates an attachment for a text message and then saves that message as read by the requester.
 * If the message is not found or the attachment cannot be created, the reply holds a null
 * attachment and the message is not updated here.
 */
#include "impl/CreateAttachmentRequestHandler.h"

#include <QDebug>

#include "AttachmentEngine.h"
#include "Engine.h"
#include "MorvekServer.h"
#include "TextMessageEngine.h"
#include "attachment/create/CreateAttachmentResponse.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *CreateAttachmentRequestHandler::handle() {
  Engine *engine = m_server->engine();
  TextMessageEngine *textMessageEngine = engine->textMessageEngine();
  // -1: the requester's own latest message in the room, which the client has just sent.
  TextMessage textMessage =
      m_request.textMessageId() == -1
          ? textMessageEngine->lastTextMessageByUserIdAndRoomId(m_userId, m_request.roomId())
          : textMessageEngine->textMessageByTextMessageId(m_request.textMessageId());
  if (textMessage.isNull()) {
    qCritical() << "Attempt to create attachments for non-existent TextMessage.";
    return new CreateAttachmentResponse(m_request.requestId(), Attachment());
  }
  // The message id is taken from the message found, because the one in the request may be -1.
  const Attachment attachment = engine->attachmentEngine()->createAttachment(
      textMessage.textMessageId(), m_request.fileName(), m_request.fileSize());
  if (attachment.isNull()) {
    qCritical() << "Cannot create Attachment.";
    return new CreateAttachmentResponse(m_request.requestId(), Attachment());
  }
  textMessage.markAsReadBy(m_userId);
  // textMessage is a local object; the read mark reaches the engine only with this update.
  textMessageEngine->updateTextMessage(textMessage);
  return new CreateAttachmentResponse(m_request.requestId(), attachment);
}

}  // namespace network_message_processor_impl

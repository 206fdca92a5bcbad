/*
 * Deletes one attachment and then settles the message it belonged to. A message left with neither
 * text nor attachments is deleted too, if the requester may do that; otherwise it is marked as
 * read by the requester and written back. An unknown attachment id is answered with an error
 * before anything changes.
 */
#include "impl/DeleteAttachmentRequestHandler.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "TextMessageEngine.h"
#include "attachment/delete/DeleteAttachmentResponse.h"
#include "impl/PermissionChecker.h"
#include "text_message/delete/DeleteTextMessageRequest.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *DeleteAttachmentRequestHandler::handle() {
  Engine *engine = m_server->engine();
  AttachmentEngine *attachmentEngine = engine->attachmentEngine();
  TextMessageEngine *textMessageEngine = engine->textMessageEngine();
  const Attachment attachment =
      attachmentEngine->attachmentByAttachmentId(m_request.attachmentId());
  if (attachment.isNull()) {
    return new DeleteAttachmentResponse(
        m_request.requestId(), ResponseError(attachmentNotFoundText(m_request.attachmentId())));
  }
  TextMessage textMessage =
      textMessageEngine->textMessageByTextMessageId(attachment.textMessageId());
  attachmentEngine->deleteAttachmentByAttachmentId(attachment.attachmentId());
  // A message that was only the carrier of this file goes with it, if its author could delete it.
  const bool mayDeleteTextMessage =
      PermissionChecker(m_userId, engine)
          .checkPermission(DeleteTextMessageRequest(0, attachment.textMessageId()))
          .isGranted();
  // This must be asked after the deletion, or the removed attachment would still count and keep
  // its message alive. With two files on a message without text, deleting the first leaves one and
  // the message stays; deleting the second lets the message go.
  const bool hasAttachmentsLeft =
      !attachmentEngine->attachmentsByTextMessageId(attachment.textMessageId()).isEmpty();
  if (!textMessage.isNull()) {
    if (textMessage.text().isEmpty() && !hasAttachmentsLeft && mayDeleteTextMessage) {
      textMessageEngine->deleteTextMessageByTextMessageId(textMessage.textMessageId());
    } else {
      textMessage.markAsReadBy(m_userId);
      textMessageEngine->updateTextMessage(textMessage);
    }
  }
  return new DeleteAttachmentResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl

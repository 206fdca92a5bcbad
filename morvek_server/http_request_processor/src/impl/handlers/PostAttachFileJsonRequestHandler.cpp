/*
 * Adds uploaded files to an existing message. handle() checks the message id, the file parts and
 * the message in turn, answering the first failure at once, and starts a CreateAttachmentsRoutine
 * only when all have passed. From then on startAndAnswerWhenDone gives the answer.
 */
#include "impl/handlers/PostAttachFileJsonRequestHandler.h"

#include "Engine.h"
#include "HttpRequest.h"
#include "MorvekServer.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "impl/AttachmentFilePart.h"
#include "impl/CreateAttachmentsRoutine.h"
#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/handlers/CreationAnswer.h"

namespace http_request_processor_impl {

const HttpRoute &PostAttachFileJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Post,
                                QStringLiteral("^/api/v1/messages/\\d+/attachments$"));
  return kRoute;
}

void PostAttachFileJsonRequestHandler::handle(MorvekHttpRequestContext *context) const {
  qint64 textMessageId = 0;
  if (!context->request()->pathPartAsInt64(3, &textMessageId)) {
    JsonResponse::badRequest(QStringLiteral("Message ID required")).send(context->response());
    return;
  }
  // Filled in by attachmentFileParts when the body cannot be used; its own status then goes to the
  // client.
  JsonResponse error;
  const QList<AttachmentFilePart> fileParts =
      Utils::attachmentFileParts(*context->request()->body(), error);
  if (!error.isOk()) {
    error.send(context->response());
    return;
  }
  // A body can parse without error and still hold no file.
  if (fileParts.isEmpty()) {
    JsonResponse::badRequest(QStringLiteral("At least one attachment required"))
        .send(context->response());
    return;
  }
  const TextMessage textMessage =
      context->morvekServer()->engine()->textMessageEngine()->textMessageByTextMessageId(
          textMessageId);
  // The null check has to come before the routine is created, as the room id handed to it is read
  // from this message.
  if (textMessage.isNull()) {
    JsonResponse::badRequest(QStringLiteral("Invalid message ID")).send(context->response());
    return;
  }
  // The creation routines never call back into a bridged handler.
  startAndAnswerWhenDone(new CreateAttachmentsRoutine(nullptr, context, textMessage.roomId(),
                                                      textMessage.textMessageId(), fileParts),
                         context);
}

}  // namespace http_request_processor_impl

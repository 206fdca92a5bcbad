/*
 * Runs one child routine per file part in sequence: start takes the part at m_nextIndex, and the
 * child's finished signal calls start again until the list is used up. An empty list finishes at
 * once.
 */
#include "impl/CreateAttachmentsRoutine.h"

#include "core/Response.h"
#include "impl/CreateAttachmentRoutine.h"

namespace http_request_processor_impl {

void forwardChildFailure(CreateEntityRoutine *child, CreateEntityRoutine *parent) {
  // With the parent as the context object, the lambda is not called once the parent is destroyed.
  QObject::connect(child, &CreateEntityRoutine::errorOccured, parent,
                   [parent](const JsonResponse &error) {
                     parent->deleteLater();
                     emit parent->errorOccured(error);
                   });
}

CreateAttachmentsRoutine::CreateAttachmentsRoutine(
    const HttpToMorvekProtocolRequestHandler *handler, MorvekHttpRequestContext *context,
    qint64 roomId, qint64 textMessageId, const QList<AttachmentFilePart> &fileParts)
    : CreateEntityRoutine(handler, context),
      m_roomId(roomId),
      m_textMessageId(textMessageId),
      m_fileParts(fileParts) {}

void CreateAttachmentsRoutine::start() {
  if (m_nextIndex >= m_fileParts.size()) {
    deleteLater();
    emit finished();
    return;
  }
  // The index moves on before the child runs: with two parts start is entered three times, and the
  // third call emits finished.
  auto *child = new CreateAttachmentRoutine(m_handler, m_context, m_roomId, m_textMessageId,
                                            m_fileParts.at(m_nextIndex++));
  // Connected before the child starts, because its start can already fail.
  forwardChildFailure(child, this);
  connect(child, &CreateEntityRoutine::finished, this, &CreateAttachmentsRoutine::start);
  child->start();
}

// Runs no native handler of its own.
void CreateAttachmentsRoutine::onNativeResponse(client_server_protocol::Response *response) {
  delete response;
}

}  // namespace http_request_processor_impl

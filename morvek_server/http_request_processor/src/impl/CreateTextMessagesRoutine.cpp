/*
 * Walks a list of rooms, creating a text message in each and then attaching the file parts to it.
 * start launches the message for the room at m_nextIndex, onTextMessageCreated launches the
 * attachments, and their finished signal leads back to start. A room is thus begun only when the
 * one before it is complete.
 */
#include "impl/CreateTextMessagesRoutine.h"

#include "core/Response.h"
#include "impl/CreateAttachmentsRoutine.h"
#include "impl/CreateTextMessageRoutine.h"

namespace http_request_processor_impl {

CreateTextMessagesRoutine::CreateTextMessagesRoutine(
    const HttpToMorvekProtocolRequestHandler *handler, MorvekHttpRequestContext *context,
    const QList<qint64> &roomIds, const QString &text, const QList<AttachmentFilePart> &fileParts)
    : CreateEntityRoutine(handler, context),
      m_roomIds(roomIds),
      m_text(text),
      m_fileParts(fileParts) {}

void CreateTextMessagesRoutine::start() {
  if (m_nextIndex >= m_roomIds.size()) {
    deleteLater();
    emit finished();
    return;
  }
  auto *child =
      new CreateTextMessageRoutine(m_handler, m_context, m_roomIds.at(m_nextIndex++), m_text);
  forwardChildFailure(child, this);
  // The child is passed along because it holds the room and message ids; its deletion is deferred,
  // so it can still be read in the slot.
  connect(child, &CreateEntityRoutine::finished, this,
          [this, child] { onTextMessageCreated(child); });
  child->start();
}

void CreateTextMessagesRoutine::onTextMessageCreated(const CreateTextMessageRoutine *child) {
  if (m_fileParts.isEmpty()) {
    // Without files the room is already done.
    start();
    return;
  }
  auto *attachments = new CreateAttachmentsRoutine(m_handler, m_context, child->roomId(),
                                                   child->createdTextMessageId(), m_fileParts);
  forwardChildFailure(attachments, this);
  connect(attachments, &CreateEntityRoutine::finished, this, &CreateTextMessagesRoutine::start);
  attachments->start();
}

// Runs no native handler of its own.
void CreateTextMessagesRoutine::onNativeResponse(client_server_protocol::Response *response) {
  delete response;
}

}  // namespace http_request_processor_impl

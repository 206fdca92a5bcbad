/*
 * Changes the state of a stored attachment, unless it is missing or already ready for download.
 * Both refusals come before anything is written, so an error response leaves the attachment as it
 * was.
 */
#include "impl/UpdateAttachmentStateRequestHandler.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "MorvekServer.h"
#include "attachment/update/UpdateAttachmentStateResponse.h"
#include "impl/AttachmentRewrite.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *UpdateAttachmentStateRequestHandler::handle() {
  Engine *engine = m_server->engine();
  const Attachment attachment =
      engine->attachmentEngine()->attachmentByAttachmentId(m_request.attachmentId());
  if (attachment.isNull()) {
    return new UpdateAttachmentStateResponse(
        m_request.requestId(),
        ResponseError(QStringLiteral("Attachment not found by attachmentId.")));
  }
  // Ready for download is final: even a request that names this same state again gets the error.
  if (attachment.attachmentState() == AttachmentState::ReadyForDownloadFromServerToClient) {
    return new UpdateAttachmentStateResponse(
        m_request.requestId(),
        ResponseError(QStringLiteral("AttachmentState is in it's final state.")));
  }
  // The rewrite starts from the stored attachment and only its state is replaced before it is
  // stored.
  AttachmentRewrite rewrite(attachment);
  rewrite.m_attachmentState = m_request.attachmentState();
  rewrite.store(engine);
  return new UpdateAttachmentStateResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl

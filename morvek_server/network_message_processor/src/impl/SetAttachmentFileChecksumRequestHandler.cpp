/*
 * Records the file checksum of an existing attachment and moves it to the upload-in-progress
 * state. An unknown attachment, or one that already has a checksum, is answered with an error and
 * left unchanged.
 */
#include "impl/SetAttachmentFileChecksumRequestHandler.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "MorvekServer.h"
#include "attachment/update/SetAttachmentFileChecksumResponse.h"
#include "impl/AttachmentRewrite.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *SetAttachmentFileChecksumRequestHandler::handle() {
  Engine *engine = m_server->engine();
  const Attachment attachment =
      engine->attachmentEngine()->attachmentByAttachmentId(m_request.attachmentId());
  if (attachment.isNull()) {
    return new SetAttachmentFileChecksumResponse(
        m_request.requestId(),
        ResponseError(QStringLiteral("Attachment not found by attachmentId.")));
  }
  // A checksum can be set only once here; a repeated request gets the error even if it carries the
  // same value.
  if (!attachment.fileChecksum().isEmpty()) {
    return new SetAttachmentFileChecksumResponse(
        m_request.requestId(), ResponseError(QStringLiteral("Attachment already has checksum")));
  }
  // With the checksum known, the chunks may follow.
  AttachmentRewrite rewrite(attachment);
  // Checksum and state go into the same rewrite, so a single store() writes them together.
  rewrite.m_fileChecksum = m_request.attachmentFileChecksum();
  rewrite.m_attachmentState = AttachmentState::UploadFromClientToServerInProgress;
  rewrite.store(engine);
  return new SetAttachmentFileChecksumResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl

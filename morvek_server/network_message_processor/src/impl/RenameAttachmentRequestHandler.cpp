/*
 * Gives a stored attachment a new file name. The attachment is looked up first and the trimmed
 * name checked next; a failure in either returns early with its own error text, before anything is
 * stored.
 */
#include "impl/RenameAttachmentRequestHandler.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "attachment/update/RenameAttachmentResponse.h"
#include "impl/AttachmentRewrite.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *RenameAttachmentRequestHandler::handle() {
  Engine *engine = m_server->engine();
  const Attachment attachment =
      engine->attachmentEngine()->attachmentByAttachmentId(m_request.attachmentId());
  if (attachment.isNull()) {
    return new RenameAttachmentResponse(
        m_request.requestId(), ResponseError(attachmentNotFoundText(m_request.attachmentId())));
  }
  // Trimming comes before the empty test, so a name of blanks alone is refused, and " a.txt " is
  // stored as "a.txt".
  const QString fileName = m_request.attachmentFileName().trimmed();
  if (fileName.isEmpty()) {
    return new RenameAttachmentResponse(
        m_request.requestId(),
        ResponseError(QStringLiteral("Attachment filename cannot be empty")));
  }
  // Starts from the stored attachment; the name is the one field replaced here.
  AttachmentRewrite rewrite(attachment);
  rewrite.m_fileName = fileName;
  rewrite.store(engine);
  return new RenameAttachmentResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl

/*
 * Writes a thumbnail image to the attachment file storage and then marks the attachment as having
 * one. An unknown attachment or a failed write is logged on the server, while the response carries
 * no error in either case.
 */
#include "impl/SetAttachmentThumbnailRequestHandler.h"

#include <QDebug>

#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "attachment/thumbnail/SetAttachmentThumbnailResponse.h"
#include "impl/AttachmentRewrite.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *SetAttachmentThumbnailRequestHandler::handle() {
  Engine *engine = m_server->engine();
  const qint64 attachmentId = m_request.attachmentId();
  const Attachment attachment = engine->attachmentEngine()->attachmentByAttachmentId(attachmentId);
  if (attachment.isNull()) {
    qCritical() << attachmentNotFoundText(attachmentId);
  } else if (!createAttachmentFileStorage(m_server)->writeAttachmentThumbnail(
                 attachmentId, m_request.thumbnailImageData())) {
    qCritical() << "Cannot set attachment thumbnail";
  } else {
    // Reached only after the image has been written, so a failed write never sets the flag on an
    // attachment.
    AttachmentRewrite rewrite(attachment);
    rewrite.m_properties.setHasThumbnail(true);
    rewrite.store(engine);
  }
  return new SetAttachmentThumbnailResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl

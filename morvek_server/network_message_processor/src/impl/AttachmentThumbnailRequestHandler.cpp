/*
 * Reads an attachment's thumbnail from file storage and answers with the image bytes, or with an
 * error when the read fails.
 */
#include "impl/AttachmentThumbnailRequestHandler.h"

#include "AttachmentFileStorage.h"
#include "MorvekServer.h"
#include "attachment/thumbnail/AttachmentThumbnailResponse.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *AttachmentThumbnailRequestHandler::handle() {
  QByteArray imageData;
  if (!createAttachmentFileStorage(m_server)->readAttachmentThumbnail(m_request.attachmentId(),
                                                                      &imageData)) {
    // The failure reply carries a fresh empty byte array, so nothing a failed read may have left
    // in imageData is sent.
    return new AttachmentThumbnailResponse(
        m_request.requestId(), ResponseError(QStringLiteral("Cannot read attachment thumbnail")),
        m_request.attachmentId(), QByteArray());
  }
  return new AttachmentThumbnailResponse(m_request.requestId(), ResponseError(),
                                         m_request.attachmentId(), imageData);
}

}  // namespace network_message_processor_impl

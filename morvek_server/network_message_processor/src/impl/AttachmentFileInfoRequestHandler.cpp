/*
 * Tells the requester whether an attachment's file is on disk and how large it is, after checking
 * that the engine knows the attachment.
 */
#include "impl/AttachmentFileInfoRequestHandler.h"

#include <QDebug>
#include <QFileInfo>

#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "MorvekServer.h"
#include "attachment/upload/AttachmentFileInfoResponse.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *AttachmentFileInfoRequestHandler::handle() {
  const qint64 attachmentId = m_request.attachmentId();
  if (m_server->engine()->attachmentEngine()->attachmentByAttachmentId(attachmentId).isNull()) {
    qCritical() << "Attachment not fount by attachmentId=" << attachmentId;
    // An unknown attachment gets the same answer as a missing file: exists false, size 0.
    return new AttachmentFileInfoResponse(m_request.requestId(), attachmentId, false, 0);
  }
  const QFileInfo file(createAttachmentFileStorage(m_server)->attachmentFilePathName(attachmentId));
  // isFile() is false for a directory too, so a size is reported only for a file.
  const bool exists = file.isFile();
  return new AttachmentFileInfoResponse(m_request.requestId(), attachmentId, exists,
                                        exists ? file.size() : 0);
}

}  // namespace network_message_processor_impl

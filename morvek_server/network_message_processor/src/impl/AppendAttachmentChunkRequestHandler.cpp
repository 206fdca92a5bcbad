#include "impl/AppendAttachmentChunkRequestHandler.h"

#include <QDebug>

#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "DataLayerException.h"
#include "Engine.h"
#include "MorvekServer.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

void AppendAttachmentChunkRequestHandler::startAndDeleteLater() {
  const Attachment attachment =
      m_server->engine()->attachmentEngine()->attachmentByAttachmentId(m_request.attachmentId());
  if (attachment.isNull()) {
    finalize(new AppendAttachmentChunkResponse(
        m_request.requestId(), m_request.attachmentId(),
        AppendAttachmentChunkError::AttachmentNotFoundByAttachmentIdError));
    return;
  }
  if (attachment.attachmentState() != AttachmentState::UploadFromClientToServerInProgress) {
    finalize(
        new AppendAttachmentChunkResponse(m_request.requestId(), m_request.attachmentId(),
                                          AppendAttachmentChunkError::WrongAttachmentStateError));
    return;
  }
  AttachmentFileStorage *storage = createAttachmentFileStorage(m_server);
  // Before the append: the storage may answer before appendAttachmentChunk returns.
  m_storageConnection = connect(storage, &AttachmentFileStorage::appendAttachmentChunkDone, this,
                                &AppendAttachmentChunkRequestHandler::onAppendAttachmentChunkDone);
  storage->appendAttachmentChunk(m_request);
}

void AppendAttachmentChunkRequestHandler::onAppendAttachmentChunkDone(
    const AppendAttachmentChunkResponse &response) {
  if (response.requestId() != m_request.requestId() ||
      response.attachmentId() != m_request.attachmentId()) {
    return;
  }
  // One answer only, also while the deletion is pending.
  disconnect(m_storageConnection);
  Engine *engine = m_server->engine();
  const Attachment attachment =
      engine->attachmentEngine()->attachmentByAttachmentId(m_request.attachmentId());
  const AppendAttachmentChunkError error = response.appendAttachmentChunkError();
  // A chunk that could not be stored (a full disk) leaves the upload open, so that the client
  // can send it again once there is room.
  if (error.value() != AppendAttachmentChunkError::NoError &&
      error.value() != AppendAttachmentChunkError::FileWriteError && !attachment.isNull() &&
      attachment.attachmentState() == AttachmentState::UploadFromClientToServerInProgress) {
    try {
      engine->attachmentEngine()->updateAttachmentState(
          m_request.attachmentId(), AttachmentState::UploadFromClientToServerFailed);
    } catch (const DataLayerException &exception) {
      // The client still hears of its chunk.
      qCritical().noquote() << exception.toString();
    }
  }
  finalize(new AppendAttachmentChunkResponse(response));
}

}  // namespace network_message_processor_impl

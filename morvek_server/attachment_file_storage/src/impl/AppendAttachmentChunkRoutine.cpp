#include "impl/AppendAttachmentChunkRoutine.h"

#include <QDebug>
#include <QPointer>

#include "AttachmentEngine.h"
#include "AttachmentFileStorageServer.h"
#include "DataLayerException.h"
#include "Engine.h"
#include "GreenTimer.h"
#include "TurnCommitGate.h"
#include "impl/AttachmentChecksumCalculator.h"
#include "impl/AttachmentFile.h"
#include "impl/AttachmentFilePool.h"
#include "impl/AttachmentFileStorageImpl.h"
#include "impl/AttachmentUploadProgressEventSender.h"

namespace attachment_file_storage_impl {

using client_server_protocol::AppendAttachmentChunkError;

AppendAttachmentChunkRoutine::AppendAttachmentChunkRoutine(
    AttachmentFileStorageImpl *storage,
    const client_server_protocol::AppendAttachmentChunkRequest &request)
    : m_storage(storage),
      m_requestId(request.requestId()),
      m_attachmentId(request.attachmentId()),
      m_chunkOffset(request.chunkOffset()),
      m_chunkData(request.chunkData()) {}

AppendAttachmentChunkRoutine::~AppendAttachmentChunkRoutine() { emit isAboutToBeDestroyed(this); }

void AppendAttachmentChunkRoutine::startAndDeleteLater() {
  AttachmentEngine *attachments = m_storage->server()->engine()->attachmentEngine();
  const Attachment attachment = attachments->attachmentByAttachmentId(m_attachmentId);
  if (attachment.isNull()) {
    qDebug() << "The attachment was deleted during the upload process";
    finish(AppendAttachmentChunkError::AttachmentNotFoundByAttachmentIdError);
    return;
  }
  // Chunks queued behind the last one must not rewrite a file that is being verified.
  if (attachment.attachmentState() != AttachmentState::UploadFromClientToServerInProgress) {
    finish(AppendAttachmentChunkError::WrongAttachmentStateError);
    return;
  }
  qint64 written = 0;
  const AppendAttachmentChunkError result =
      m_storage->filePool()->attachmentFile(m_attachmentId)->writeAttachmentChunk(
          m_chunkOffset, m_chunkData, attachment.fileSize(), &written);
  if (result != AppendAttachmentChunkError::NoError) {
    finish(result);
    return;
  }
  // The chunk shares its bytes with the request: removing from it in place would copy it whole.
  m_chunkData = written < m_chunkData.size() ? m_chunkData.sliced(written) : QByteArray();
  m_chunkOffset += written;
  if (m_chunkData.isEmpty()) {
    finish(onChunkDataHasWrittenCompletely() ? AppendAttachmentChunkError::NoError
                                             : AppendAttachmentChunkError::FileWriteError);
    return;
  }
  // The rest goes on the next tick instead of blocking the event loop.
  auto *timer = new GreenTimer(this);
  timer->setInterval(0);
  timer->setSingleShot(true);
  connect(timer, &GreenTimer::timeout, this, [this, timer] {
    timer->deleteLater();
    startAndDeleteLater();
  });
  timer->start();
}

void AppendAttachmentChunkRoutine::finish(AppendAttachmentChunkError error) {
  emit m_storage->appendAttachmentChunkDone(
      client_server_protocol::AppendAttachmentChunkResponse(m_requestId, m_attachmentId, error));
  m_isFinished = true;
  deleteLater();
}

bool AppendAttachmentChunkRoutine::onChunkDataHasWrittenCompletely() {
  QObject *server = m_storage->parent();
  AttachmentEngine *attachments = m_storage->server()->engine()->attachmentEngine();
  const Attachment attachment = attachments->attachmentByAttachmentId(m_attachmentId);
  if (AttachmentUploadProgressEventSender *sender =
          AttachmentUploadProgressEventSender::instance(server)) {
    sender->onAttachmentChunkAppended(m_attachmentId, m_chunkOffset);
  }
  if (m_chunkOffset != attachment.fileSize()) {
    return true;
  }
  try {
    attachments->updateAttachmentState(m_attachmentId,
                                       AttachmentState::ChecksumVerificationOnServerSideInProgress);
  } catch (const DataLayerException &exception) {
    // The upload stays open, so that the client can send its last chunk again.
    qCritical().noquote() << exception.toString();
    return false;
  }
  // Verified only once the new state is stored: after a failed COMMIT the upload is still open
  // and the client sends the last chunk again.
  const QPointer<AttachmentChecksumCalculator> calculator(
      new AttachmentChecksumCalculator(m_attachmentId, server));
  TurnCommitGate::current().send(
      [calculator] {
        if (!calculator.isNull()) {
          calculator->start();
        }
      },
      [calculator] { delete calculator.data(); });
  return true;
}

}  // namespace attachment_file_storage_impl

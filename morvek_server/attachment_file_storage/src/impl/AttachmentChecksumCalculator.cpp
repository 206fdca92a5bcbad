/*
 * Verifies an upload by comparing the file's hash with the checksum kept for the attachment, and
 * records the outcome as the attachment's state. start() hands the path to a FileHashCalculator,
 * whose progress signal is relayed to the room and whose finished signal decides the state. Both
 * handlers look the attachment up again instead of keeping a copy, since it may vanish while the
 * hashing runs. The engine's deletion event can end the work from construction on, even before
 * start().
 */
#include "impl/AttachmentChecksumCalculator.h"

#include <QDebug>

#include "AttachmentDeletedEngineEvent.h"
#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "AttachmentFileStorageServer.h"
#include "Engine.h"
#include "FileHashCalculator.h"
#include "attachment/upload/AttachmentUploadProgressEvent.h"

namespace attachment_file_storage_impl {

// Listening begins here and not in start(), because the caller may hold the object back until a
// commit, and the attachment can be deleted in the meantime.
AttachmentChecksumCalculator::AttachmentChecksumCalculator(qint64 attachmentId, QObject *server)
    : QObject(server),
      m_attachmentId(attachmentId),
      m_serverObject(server),
      m_server(qobject_cast<AttachmentFileStorageServer *>(server)) {
  connect(m_server->engine(), &Engine::engineEvent, this,
          &AttachmentChecksumCalculator::onEngineEvent);
}

AttachmentChecksumCalculator::~AttachmentChecksumCalculator() = default;

void AttachmentChecksumCalculator::start() {
  const QString path =
      createAttachmentFileStorage(m_serverObject)->attachmentFilePathName(m_attachmentId);
  m_fileHashCalculator = new FileHashCalculator(path, this);
  connect(m_fileHashCalculator, &FileHashCalculator::progress, this,
          &AttachmentChecksumCalculator::onFileHashCalculatorProgress);
  connect(m_fileHashCalculator, &FileHashCalculator::finished, this,
          &AttachmentChecksumCalculator::onFileHashCalculatorFinished);
  m_fileHashCalculator->startAndDeleteWhenFinished();
}

void AttachmentChecksumCalculator::onEngineEvent(const EngineEvent &event) {
  // The type is tested first: the cast is valid only for an AttachmentDeletedEngineEvent.
  if (event.type().value() != EngineEventType::AttachmentDeletedEngineEvent ||
      static_cast<const AttachmentDeletedEngineEvent &>(event).attachmentId() != m_attachmentId) {
    return;
  }
  // Deleting the hash calculator cancels it, so no result can arrive before this object goes.
  delete m_fileHashCalculator;
  m_fileHashCalculator = nullptr;
  // The object lives on until the event loop handles deleteLater(), so it stops listening now and
  // does not react to further engine events.
  disconnect(m_server->engine(), nullptr, this, nullptr);
  deleteLater();
}

void AttachmentChecksumCalculator::onFileHashCalculatorProgress(qint64 bytesProcessed,
                                                                qint64 bytesTotal) {
  Q_UNUSED(bytesTotal)
  const Attachment attachment =
      m_server->engine()->attachmentEngine()->attachmentByAttachmentId(m_attachmentId);
  if (attachment.isNull()) {
    qCritical() << "Attachment not found by attachmentId=" << m_attachmentId;
    // The hash calculator is a child of this object and is destroyed with it, which ends the
    // hashing as well.
    deleteLater();
    return;
  }
  m_server->sendToRoomMembers(
      attachment.roomId(),
      client_server_protocol::AttachmentUploadProgressEvent(m_attachmentId, bytesProcessed));
}

void AttachmentChecksumCalculator::onFileHashCalculatorFinished(const QByteArray &result,
                                                                const QString &errorString) {
  // The hash calculator deletes itself after this signal.
  m_fileHashCalculator = nullptr;
  // Scheduled up front so that each return below ends the object; its members stay usable until
  // control is back in the event loop.
  deleteLater();
  AttachmentEngine *attachments = m_server->engine()->attachmentEngine();
  const Attachment attachment = attachments->attachmentByAttachmentId(m_attachmentId);
  // An empty result stands for a failed hash run, and errorString then goes to the log. It is
  // handled before the comparison, so that a read failure is not recorded as a mismatch.
  if (result.isEmpty()) {
    qCritical() << errorString;
    // Left in verification, the upload could neither finish nor be retried.
    if (!attachment.isNull()) {
      attachments->updateAttachmentState(m_attachmentId,
                                         AttachmentState::ChecksumVerificationOnServerSideFailed);
    }
    return;
  }
  if (attachment.isNull()) {
    qCritical() << "Attachment not found by attachmentId=" << m_attachmentId;
    return;
  }
  const AttachmentState state = result == attachment.fileChecksum()
                                    ? AttachmentState::ReadyForDownloadFromServerToClient
                                    : AttachmentState::ChecksumVerificationOnServerSideMismatch;
  attachments->updateAttachmentState(m_attachmentId, state);
  if (state == AttachmentState::ChecksumVerificationOnServerSideMismatch) {
    qCritical() << state.name() << ":" << attachment.fileName() << ":"
                << createAttachmentFileStorage(m_serverObject)
                       ->attachmentFilePathName(m_attachmentId);
  }
}

}  // namespace attachment_file_storage_impl

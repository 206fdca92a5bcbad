/*
 * Connects the storage interface to the files on disk and to the engine's attachment records.
 * Chunk uploads go through the append queue and chunk reads through the file pool, while whole
 * files and thumbnails are written and read directly by path. The paths come from the attachment
 * id, with the thumbnail's built on the file's own. After a stop,
 * resumeInterruptedChecksumVerifications() settles the attachments left in verification, by
 * hashing them again or by reopening their upload.
 */
#include "impl/AttachmentFileStorageImpl.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include "AttachmentEngine.h"
#include "AttachmentFileStorageServer.h"
#include "Engine.h"
#include "FileUtil.h"
#include "impl/AppendAttachmentChunkRoutine.h"
#include "impl/AttachmentChecksumCalculator.h"
#include "impl/AttachmentFile.h"
#include "impl/AttachmentFilePaths.h"
#include "impl/AttachmentFilePool.h"
#include "impl/EngineEventHandler.h"

namespace attachment_file_storage_impl {

using namespace client_server_protocol;

namespace {

bool writeWholeFile(const QString &path, const QByteArray &data) {
  // The part before the last slash is the directory; it is created first because the hash levels
  // may not exist yet.
  if (!ensureDirectoryExists(path.left(path.lastIndexOf(QLatin1Char('/'))))) {
    return false;
  }
  return FileUtil::writeAll(path, data);
}

}  // namespace

// Members are initialised in declaration order, so m_server has to be declared ahead of
// m_filePool, whose initialiser reads it.
AttachmentFileStorageImpl::AttachmentFileStorageImpl(QObject *server)
    : AttachmentFileStorage(server),
      m_server(qobject_cast<AttachmentFileStorageServer *>(server)),
      m_filePool(new AttachmentFilePool(m_server->attachmentsDirectory(), this)) {
  auto *handler = new EngineEventHandler(this);
  connect(m_server->engine(), &Engine::engineEvent, handler, &EngineEventHandler::handle);
  setObjectName(QString::fromLatin1(staticMetaObject.className()));
}

AttachmentFileStorageImpl::~AttachmentFileStorageImpl() = default;

QString AttachmentFileStorageImpl::attachmentFilePathName(qint64 attachmentId) const {
  // The namespace is spelled out because the member of the same name hides the free function.
  return attachment_file_storage_impl::attachmentFilePathName(m_server->attachmentsDirectory(),
                                                              attachmentId);
}

QString AttachmentFileStorageImpl::attachmentThumbnailFilePathName(qint64 attachmentId) const {
  return attachment_file_storage_impl::attachmentThumbnailFilePathName(
      attachmentFilePathName(attachmentId));
}

bool AttachmentFileStorageImpl::deleteAttachmentFile(qint64 attachmentId) {
  m_filePool->closeAttachmentFile(attachmentId);
  // The thumbnail first: the directories go with the last of the two.
  const bool isThumbnailGone =
      removeFileAndEmptiedDirectories(attachmentThumbnailFilePathName(attachmentId));
  // Run even when the thumbnail could not be removed, so one failure does not keep the other file
  // on disk; only the returned value combines the two.
  const bool isFileGone = removeFileAndEmptiedDirectories(attachmentFilePathName(attachmentId));
  return isThumbnailGone && isFileGone;
}

void AttachmentFileStorageImpl::appendAttachmentChunk(const AppendAttachmentChunkRequest &request) {
  auto *routine = new AppendAttachmentChunkRoutine(this, request);
  // On return the routine may have answered, may be partly written and waiting for its timer, or
  // may be queued behind another. Only the first case is deleted here; the others delete
  // themselves later through finish(). That early delete also takes the routine out of the queue,
  // and Qt drops its pending deleteLater().
  m_appendQueue.scheduleExecution(routine);
  // It ran at once and answered: nothing waits behind it.
  if (routine->isFinished()) {
    delete routine;
  }
}

AttachmentChunkResponse AttachmentFileStorageImpl::readAttachmentChunk(
    const AttachmentChunkRequest &request) {
  AttachmentFile *file = m_filePool->attachmentFile(request.attachmentId());
  QByteArray data;
  const bool isRead =
      file->readAttachmentChunk(request.dataChunkOffset(), request.dataChunkLength(), &data);
  // A read at or past the file's end is a success with fewer bytes or none; the error text is set
  // only when opening, seeking or reading fails. The request's id and offset are echoed in both
  // cases.
  return AttachmentChunkResponse(
      request.requestId(),
      isRead ? ResponseError() : ResponseError(QStringLiteral("Cannot read attachment chunk")),
      request.attachmentId(), request.dataChunkOffset(), isRead ? data : QByteArray());
}

bool AttachmentFileStorageImpl::writeAttachmentFile(qint64 attachmentId, const QByteArray &data) {
  return writeWholeFile(attachmentFilePathName(attachmentId), data);
}

bool AttachmentFileStorageImpl::copyAttachmentFile(qint64 attachmentId, QFile *sourceFile) {
  if (!sourceFile->exists()) {
    return false;
  }
  const QString target = attachmentFilePathName(attachmentId);
  // Needed beyond QFile::copy's own refusal to overwrite: without this early return, that refusal
  // would reach the cleanup below, which would delete the file already stored.
  if (QFileInfo::exists(target)) {
    return false;
  }
  if (!ensureDirectoryExists(QFileInfo(target).absolutePath())) {
    return false;
  }
  const bool isCopied = !isWriteFailingForTests() && sourceFile->copy(target);
  if (!isCopied) {
    qCritical() << "Cannot copy the attachment file:" << target << ";"
                << (isWriteFailingForTests() ? QStringLiteral("No space left on device")
                                             : sourceFile->errorString());
    // Nothing of it stays, not even its directories.
    removeFileAndEmptiedDirectories(target);
    // The call above returns early when no file is at the target, for instance when the copy
    // failed before creating one. The directories made for it are then still there and are pruned
    // here.
    removeEmptiedDirectories(target);
  }
  return isCopied;
}

bool AttachmentFileStorageImpl::writeAttachmentThumbnail(qint64 attachmentId,
                                                         const QByteArray &imageData) {
  return writeWholeFile(attachmentThumbnailFilePathName(attachmentId), imageData);
}

bool AttachmentFileStorageImpl::readAttachmentThumbnail(qint64 attachmentId,
                                                        QByteArray *imageData) {
  const QFileInfo thumbnail(attachmentThumbnailFilePathName(attachmentId));
  // A missing thumbnail is an ordinary outcome and returns false without a log line, leaving
  // imageData untouched.
  if (!thumbnail.isFile()) {
    return false;
  }
  return FileUtil::readAll(thumbnail.absoluteFilePath(), imageData);
}

void AttachmentFileStorageImpl::resumeInterruptedChecksumVerifications() {
  AttachmentEngine *attachments = m_server->engine()->attachmentEngine();
  // Each attachment in this state gets a calculator or goes back to uploading, so call this only
  // while no calculator is running; otherwise a file would be hashed twice at once.
  for (const qint64 attachmentId : attachments->attachmentIdsByAttachmentState(
           AttachmentState::ChecksumVerificationOnServerSideInProgress)) {
    const Attachment attachment = attachments->attachmentByAttachmentId(attachmentId);
    // With 1000 bytes declared, a file of 1000 or 1200 bytes is hashed again, while one of 600
    // bytes, or none at all, goes back to uploading. The calculator starts without waiting for a
    // commit, as the verification state is already stored.
    const QFileInfo file(attachmentFilePathName(attachmentId));
    // Longer than declared cannot be right either; the checksum says so.
    if (file.isFile() && file.size() >= attachment.fileSize()) {
      qInfo() << "Checksum verification resumed for attachmentId:" << attachmentId;
      (new AttachmentChecksumCalculator(attachmentId, parent()))->start();
      continue;
    }
    // A logged size of -1 means that there is no regular file at the path.
    qWarning().noquote() << QStringLiteral("Attachment file incomplete after a stop, uploading "
                                           "again; attachmentId: %1; file size: %2; declared "
                                           "size: %3")
                                .arg(attachmentId)
                                .arg(file.isFile() ? file.size() : -1)
                                .arg(attachment.fileSize());
    // AppendAttachmentChunkRoutine accepts chunks in this state only, so without the change the
    // client could not send the rest. The bytes on disk stay, and a chunk may continue at their
    // end or rewind into them.
    attachments->updateAttachmentState(attachmentId,
                                       AttachmentState::UploadFromClientToServerInProgress);
  }
}

}  // namespace attachment_file_storage_impl

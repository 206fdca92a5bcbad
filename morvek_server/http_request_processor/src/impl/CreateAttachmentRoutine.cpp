/*
 * Turns one uploaded file part into a stored attachment by walking its record through a chain of
 * states. start asks the native handler for the record, onNativeResponse copies the file into the
 * storage and starts the hash, and onHashFinished compares or stores the checksum and marks the
 * attachment ready. Control returns to the event loop between these steps, so m_attachmentId
 * carries the record from one to the next and the record is read again from the engine after a
 * wait. The routine ends through fail or succeed, which set m_isDone, schedule the deletion and
 * emit one signal.
 */
#include "impl/CreateAttachmentRoutine.h"

#include <QFileInfo>
#include <memory>

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "FileHashCalculator.h"
#include "HttpMultipartPartDevice.h"
#include "MorvekServer.h"
#include "RequestHandler.h"
#include "TcpConnectionList.h"
#include "TcpConnectionLookUps.h"
#include "TurnCommitGate.h"
#include "UtcClock.h"
#include "attachment/create/CreateAttachmentRequest.h"
#include "attachment/create/CreateAttachmentResponse.h"
#include "attachment/upload/AttachmentUploadProgressEvent.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/MorvekHttpServer.h"
#include "impl/Utils.h"

namespace http_request_processor_impl {

namespace {

const QString kAttachmentNotFound = QStringLiteral("Attachment not found by attachment ID");

// The attachment in the state with the checksum, modified now.
Attachment changedAttachment(const Attachment &attachment, AttachmentState state,
                             const QByteArray &checksum) {
  // The update takes a whole record, so what does not change here is carried over from the given
  // one.
  return Attachment(attachment.attachmentId(), attachment.textMessageId(), attachment.roomId(),
                    state, attachment.fileName(), attachment.fileSize(), checksum,
                    attachment.properties(), attachment.createdUtcMillis(), currentUtcMillis());
}

}  // namespace

CreateAttachmentRoutine::CreateAttachmentRoutine(const HttpToMorvekProtocolRequestHandler *handler,
                                                 MorvekHttpRequestContext *context, qint64 roomId,
                                                 qint64 textMessageId,
                                                 const AttachmentFilePart &filePart)
    : CreateEntityRoutine(handler, context),
      m_roomId(roomId),
      m_textMessageId(textMessageId),
      m_filePart(filePart) {}

void CreateAttachmentRoutine::start() {
  // The announced size is that of the received part. The declared checksum is not part of this
  // request; it enters the record with the first update in onNativeResponse.
  const client_server_protocol::CreateAttachmentRequest request(
      client_server_protocol::Request::generateRequestId(), m_roomId, m_textMessageId,
      m_filePart.m_fileName, m_filePart.m_device->size());
  RequestHandler *nativeHandler = Utils::tryCreateMorvekRequestHandler(m_context, request);
  if (nativeHandler == nullptr) {
    fail(JsonResponse::internalServerError(QStringLiteral("Cannot create RequestHandler for ") +
                                           request.type().name()));
    return;
  }
  runNativeHandler(nativeHandler, request.type());
}

void CreateAttachmentRoutine::onNativeResponse(client_server_protocol::Response *response) {
  // Owned here and freed on every return path, so the attachment is copied out of it below.
  const std::unique_ptr<client_server_protocol::Response> owned(response);
  if (owned->error().isError()) {
    fail(JsonResponse::fromResponseError(owned->error()));
    return;
  }
  // A response of another type makes the cast give null; the default Attachment then stands in and
  // takes the null path below.
  const auto *createdResponse =
      dynamic_cast<const client_server_protocol::CreateAttachmentResponse *>(owned.get());
  const Attachment created =
      createdResponse != nullptr ? createdResponse->attachment() : Attachment();
  // The native handler answers a missing message or a refused record with a null attachment
  // and no error; there is nothing to store the file for.
  if (created.isNull()) {
    fail(JsonResponse::internalServerError(QStringLiteral("Cannot create Attachment")));
    return;
  }
  // Kept for the hash callbacks, which run after this method has returned.
  m_attachmentId = created.attachmentId();
  AttachmentEngine *attachmentEngine = m_context->morvekServer()->engine()->attachmentEngine();
  // The declared SHA-1, which may be empty, is stored before the copy is made; onHashFinished
  // reads it back from the record to compare.
  attachmentEngine->updateAttachment(changedAttachment(
      created, AttachmentState::UploadFromClientToServerInProgress, m_filePart.m_fileSha1));
  AttachmentFileStorage *storage = createAttachmentFileStorage(m_context->morvekServer());
  if (!storage->copyAttachmentFile(m_attachmentId, m_filePart.m_device.data())) {
    // A copy that could not be written (a full disk) leaves nothing: the record goes, and with
    // it what was written of the file. A missing source or a taken target stays as failed.
    if (m_filePart.m_device->exists() &&
        !QFileInfo::exists(storage->attachmentFilePathName(m_attachmentId))) {
      attachmentEngine->deleteAttachmentByAttachmentId(m_attachmentId);
      fail(JsonResponse::internalServerError(
          QString::fromLatin1(TurnCommitGate::kWriteFailedText)));
      return;
    }
    attachmentEngine->updateAttachmentState(m_attachmentId,
                                            AttachmentState::UploadFromClientToServerFailed);
    fail(JsonResponse::internalServerError(QStringLiteral("Attachment data read error")));
    return;
  }
  attachmentEngine->updateAttachmentState(m_attachmentId,
                                          AttachmentState::ChecksumVerificationOnServerSideInProgress);
  // The hash is taken from the stored copy, not from the received part, so a declared SHA-1 also
  // catches damage done while copying.
  auto *calculator = new FileHashCalculator(storage->attachmentFilePathName(m_attachmentId), this);
  calculator->setProgressInterval(
      static_cast<MorvekHttpServer *>(m_context->server())->uploadHashProgressInterval());
  // With the routine as the context object, Qt drops both connections when it is destroyed, so
  // neither lambda runs on a dead routine.
  connect(calculator, &FileHashCalculator::progress, this,
          [this](qint64 bytesProcessed, qint64) { onHashProgress(bytesProcessed); });
  connect(calculator, &FileHashCalculator::finished, this,
          [this](const QByteArray &sha1, const QString &) { onHashFinished(sha1); });
  // Started only after both signals are connected, so that no result can be missed.
  calculator->startAndDeleteWhenFinished();
}

void CreateAttachmentRoutine::onNoNativeResponse() {
  fail(JsonResponse::internalServerError(noNativeResponseText()));
}

void CreateAttachmentRoutine::onHashProgress(qint64 bytesProcessed) {
  // Deletion is deferred, so a progress signal can still arrive after fail has ended the routine.
  if (m_isDone) {
    return;
  }
  MorvekServer *server = m_context->morvekServer();
  const Attachment attachment =
      server->engine()->attachmentEngine()->attachmentByAttachmentId(m_attachmentId);
  // Other requests may delete the record while the hash runs, which is why it is looked up afresh.
  // After this failure the later finished signal finds m_isDone set and does nothing.
  if (attachment.isNull()) {
    fail(JsonResponse::internalServerError(kAttachmentNotFound));
    return;
  }
  // The verification stands for the upload: native clients know no other progress of it.
  tcpConnectionsOfRoomMembers(server, attachment.roomId())
      .sendToClients(
          client_server_protocol::AttachmentUploadProgressEvent(m_attachmentId, bytesProcessed));
}

void CreateAttachmentRoutine::onHashFinished(const QByteArray &sha1) {
  // An earlier progress call may have ended the routine already.
  if (m_isDone) {
    return;
  }
  AttachmentEngine *attachmentEngine = m_context->morvekServer()->engine()->attachmentEngine();
  const Attachment attachment = attachmentEngine->attachmentByAttachmentId(m_attachmentId);
  if (attachment.isNull()) {
    fail(JsonResponse::internalServerError(kAttachmentNotFound));
    return;
  }
  // Failed rather than left in verification, which nothing would ever end.
  if (sha1.isEmpty()) {
    attachmentEngine->updateAttachmentState(m_attachmentId,
                                            AttachmentState::ChecksumVerificationOnServerSideFailed);
    fail(JsonResponse::internalServerError(QStringLiteral("Attachment hash calculation error")));
    return;
  }
  // With no declared SHA-1 there is nothing to compare, so the computed one is stored in the same
  // update that makes the file ready.
  if (m_filePart.m_fileSha1.isEmpty()) {
    attachmentEngine->updateAttachment(
        changedAttachment(attachment, AttachmentState::ReadyForDownloadFromServerToClient, sha1));
    succeed();
    return;
  }
  // The stored checksum is the declared one.
  if (attachment.fileChecksum() != sha1) {
    // The two values were compared byte for byte, so m_fileSha1 must have the same form as the
    // calculator's result: hexadecimal text would never equal a binary digest. The record is kept,
    // with the mismatch as its state.
    attachmentEngine->updateAttachmentState(m_attachmentId,
                                            AttachmentState::ChecksumVerificationOnServerSideMismatch);
    fail(JsonResponse::badRequest(QStringLiteral("Attachment checksum mismatch")));
    return;
  }
  attachmentEngine->updateAttachmentState(m_attachmentId,
                                          AttachmentState::ReadyForDownloadFromServerToClient);
  succeed();
}

void CreateAttachmentRoutine::fail(const JsonResponse &error) {
  if (m_isDone) {
    return;
  }
  // Set before the signal goes out, so a slot that leads back here finds the routine done.
  // deleteLater only schedules the deletion, so the object is still alive for the emit.
  m_isDone = true;
  deleteLater();
  emit errorOccured(error);
}

// Has no guard of its own: onHashFinished, its only caller, has checked m_isDone before.
void CreateAttachmentRoutine::succeed() {
  m_isDone = true;
  deleteLater();
  emit finished();
}

}  // namespace http_request_processor_impl

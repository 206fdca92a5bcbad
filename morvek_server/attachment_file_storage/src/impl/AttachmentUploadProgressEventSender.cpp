/*
 * Turns a report of uploaded bytes into at most one progress event for the room of the
 * attachment's text message. The sender is a child of the server object and keeps one send time
 * per attachment id. A report is first checked against the engine's record and its declared size,
 * then announced or held back by the throttle. Sending looks up the attachment, its text message
 * and that message's room in turn, and a missing record ends the work with a critical log.
 */
#include "impl/AttachmentUploadProgressEventSender.h"

#include <QDebug>

#include "AttachmentEngine.h"
#include "AttachmentFileStorageServer.h"
#include "Engine.h"
#include "MonotonicClock.h"
#include "TextMessageEngine.h"
#include "attachment/upload/AttachmentUploadProgressEvent.h"

namespace attachment_file_storage_impl {

namespace {
const QString kObjectName =
    QStringLiteral("attachment_file_storage_impl::AttachmentUploadProgressEventSender::instance");
}

AttachmentUploadProgressEventSender *AttachmentUploadProgressEventSender::instance(
    QObject *server) {
  // The name set in the constructor is what this search relies on: without it each call would add
  // another sender with an empty throttle table.
  if (auto *existing = server->findChild<AttachmentUploadProgressEventSender *>(
          kObjectName, Qt::FindDirectChildrenOnly)) {
    return existing;
  }
  AttachmentFileStorageServer *interface = attachmentFileStorageServer(server);
  if (!interface) {
    return nullptr;
  }
  return new AttachmentUploadProgressEventSender(server, interface);
}

AttachmentUploadProgressEventSender::AttachmentUploadProgressEventSender(
    QObject *server, AttachmentFileStorageServer *interface)
    : QObject(server), m_server(interface) {
  setObjectName(kObjectName);
}

void AttachmentUploadProgressEventSender::onAttachmentChunkAppended(qint64 attachmentId,
                                                                    qint64 numberOfUploadedBytes) {
  const Attachment attachment =
      m_server->engine()->attachmentEngine()->attachmentByAttachmentId(attachmentId);
  if (attachment.isNull()) {
    qCritical() << "Attachment not found by attachmentId=" << attachmentId;
    return;
  }
  if (attachment.fileSize() < numberOfUploadedBytes) {
    qCritical() << "attachment.fileSize() < numberOfUploadedBytes";
    return;
  }
  // Completion bypasses the throttle, and dropping the entry keeps finished uploads out of the
  // table.
  if (numberOfUploadedBytes == attachment.fileSize()) {
    sendAttachmentUploadProgressEvent(attachmentId, numberOfUploadedBytes);
    m_lastSentMillisByAttachmentId.remove(attachmentId);
    return;
  }
  const qint64 now = currentMonotonicMillis();
  if (!m_lastSentMillisByAttachmentId.contains(attachmentId)) {
    m_lastSentMillisByAttachmentId.insert(attachmentId, now);
    sendAttachmentUploadProgressEvent(attachmentId, numberOfUploadedBytes);
  }
  // The sweep covers the entries of all attachments, so abandoned uploads are forgotten too. An
  // entry made at 1000 survives a call at 1500 and goes at 1501. As the sweep follows the check
  // above, the call that removes an entry does not send; the next one does.
  m_lastSentMillisByAttachmentId.removeIf(
      [now](const QHash<qint64, qint64>::iterator &it) { return it.value() + kThrottleMs < now; });
}

void AttachmentUploadProgressEventSender::sendAttachmentUploadProgressEvent(
    qint64 attachmentId, qint64 numberOfBytesDone) {
  Engine *engine = m_server->engine();
  const Attachment attachment = engine->attachmentEngine()->attachmentByAttachmentId(attachmentId);
  if (attachment.isNull()) {
    qCritical() << "Attachment not found by attachmentId=" << attachmentId;
    return;
  }
  const TextMessage textMessage =
      engine->textMessageEngine()->textMessageByTextMessageId(attachment.textMessageId());
  if (textMessage.isNull()) {
    qCritical() << "TextMessage not found by textMessageId=" << attachment.textMessageId();
    return;
  }
  m_server->sendToRoomMembers(
      textMessage.roomId(),
      client_server_protocol::AttachmentUploadProgressEvent(attachmentId, numberOfBytesDone));
}

}  // namespace attachment_file_storage_impl

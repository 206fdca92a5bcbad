#pragma once

#include <QHash>
#include <QObject>
#include <QtGlobal>

class AttachmentFileStorageServer;

namespace attachment_file_storage_impl {

// Tells the members of an attachment's room how far its upload has come: the first chunk at
// once, then about one event per kThrottleMs, and the completed file always.
class AttachmentUploadProgressEventSender : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kThrottleMs = 500;

  // The sender of the server object, created on first use; null when the object is no server.
  static AttachmentUploadProgressEventSender *instance(QObject *server);

  void onAttachmentChunkAppended(qint64 attachmentId, qint64 numberOfUploadedBytes);

 private:
  AttachmentUploadProgressEventSender(QObject *server, AttachmentFileStorageServer *interface);

  void sendAttachmentUploadProgressEvent(qint64 attachmentId, qint64 numberOfBytesDone);

  AttachmentFileStorageServer *const m_server;
  // On the monotonic clock: the times only measure the throttle.
  QHash<qint64, qint64> m_lastSentMillisByAttachmentId;
};

}  // namespace attachment_file_storage_impl

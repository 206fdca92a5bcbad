#pragma once

#include <QByteArray>
#include <QObject>
#include <QtGlobal>

#include "attachment/upload/AppendAttachmentChunkError.h"
#include "attachment/upload/AppendAttachmentChunkRequest.h"

namespace attachment_file_storage_impl {

class AttachmentFileStorageImpl;

// Writes one uploaded chunk, possibly in several steps on later timer ticks, reports the
// progress, starts the checksum verification once the file is complete and that is stored,
// answers through the storage's appendAttachmentChunkDone and deletes itself later. A chunk that
// cannot be stored is answered FileWriteError; the upload stays open for the same chunk again.
class AppendAttachmentChunkRoutine : public QObject {
  Q_OBJECT

 public:
  AppendAttachmentChunkRoutine(AttachmentFileStorageImpl *storage,
                               const client_server_protocol::AppendAttachmentChunkRequest &request);
  ~AppendAttachmentChunkRoutine() override;

  qint64 attachmentId() const { return m_attachmentId; }
  // The bytes still to be written.
  qint64 chunkDataSize() const { return m_chunkData.size(); }
  bool isFinished() const { return m_isFinished; }

  // One write step.
  void startAndDeleteLater();
  // Answers with the error and ends the routine.
  void finish(client_server_protocol::AppendAttachmentChunkError error);

 signals:
  void isAboutToBeDestroyed(AppendAttachmentChunkRoutine *routine);

 private:
  // False when the completed upload's new state cannot be stored.
  bool onChunkDataHasWrittenCompletely();

  AttachmentFileStorageImpl *const m_storage;
  const qint32 m_requestId;
  const qint64 m_attachmentId;
  qint64 m_chunkOffset;
  QByteArray m_chunkData;
  bool m_isFinished = false;
};

}  // namespace attachment_file_storage_impl

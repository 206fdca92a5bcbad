#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "AttachmentFileStorage.h"
#include "impl/AppendAttachmentChunkRoutineQueue.h"

class AttachmentFileStorageServer;

namespace attachment_file_storage_impl {

class AttachmentFilePool;

// The one storage of a server object, found among its children by object name (the class name).
class AttachmentFileStorageImpl : public AttachmentFileStorage {
  Q_OBJECT

 public:
  // server must implement AttachmentFileStorageServer; it becomes the parent.
  explicit AttachmentFileStorageImpl(QObject *server);
  ~AttachmentFileStorageImpl() override;

  QString attachmentFilePathName(qint64 attachmentId) const override;
  bool deleteAttachmentFile(qint64 attachmentId) override;
  void appendAttachmentChunk(
      const client_server_protocol::AppendAttachmentChunkRequest &request) override;
  client_server_protocol::AttachmentChunkResponse readAttachmentChunk(
      const client_server_protocol::AttachmentChunkRequest &request) override;
  bool writeAttachmentFile(qint64 attachmentId, const QByteArray &data) override;
  bool copyAttachmentFile(qint64 attachmentId, QFile *sourceFile) override;
  bool writeAttachmentThumbnail(qint64 attachmentId, const QByteArray &imageData) override;
  bool readAttachmentThumbnail(qint64 attachmentId, QByteArray *imageData) override;
  void resumeInterruptedChecksumVerifications() override;

  QString attachmentThumbnailFilePathName(qint64 attachmentId) const;
  AttachmentFileStorageServer *server() const { return m_server; }
  AttachmentFilePool *filePool() const { return m_filePool; }

 private:
  AttachmentFileStorageServer *const m_server;
  AttachmentFilePool *const m_filePool;
  // Destroyed before the pool and the other children: queued chunks go without an answer.
  AppendAttachmentChunkRoutineQueue m_appendQueue;
};

}  // namespace attachment_file_storage_impl

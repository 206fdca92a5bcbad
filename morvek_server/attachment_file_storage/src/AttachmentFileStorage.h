#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <functional>

#include "attachment/download/AttachmentChunkRequest.h"
#include "attachment/download/AttachmentChunkResponse.h"
#include "attachment/upload/AppendAttachmentChunkRequest.h"
#include "attachment/upload/AppendAttachmentChunkResponse.h"

class QFile;

// The files of the attachments and their thumbnails under the server's attachments directory:
// one file per attachment holding its bytes exactly, at a path derived from the attachment id.
// Files follow the engine's deletions. Main thread only.
class AttachmentFileStorage : public QObject {
  Q_OBJECT

 public:
  explicit AttachmentFileStorage(QObject *parent);
  ~AttachmentFileStorage() override;

  // Test seam: while `fails` returns true, every write of an attachment file's bytes (a chunk,
  // a copy) fails as on a full disk; an empty function removes it. Main thread only.
  static void setWriteFailureForTests(std::function<bool()> fails);
  static bool isWriteFailingForTests();

  virtual QString attachmentFilePathName(qint64 attachmentId) const = 0;
  // Removes the file and its thumbnail, then the directories that became empty. True when
  // neither exists afterwards.
  virtual bool deleteAttachmentFile(qint64 attachmentId) = 0;
  // Queues the chunk behind the earlier chunks of its attachment; the answer comes through
  // appendAttachmentChunkDone, possibly before this returns.
  virtual void appendAttachmentChunk(
      const client_server_protocol::AppendAttachmentChunkRequest &request) = 0;
  virtual client_server_protocol::AttachmentChunkResponse readAttachmentChunk(
      const client_server_protocol::AttachmentChunkRequest &request) = 0;
  // Replaces the file with the data.
  virtual bool writeAttachmentFile(qint64 attachmentId, const QByteArray &data) = 0;
  // Copies the source in; false when a file is already there, which stays, or when the copy
  // cannot be written, which leaves nothing of it.
  virtual bool copyAttachmentFile(qint64 attachmentId, QFile *sourceFile) = 0;
  virtual bool writeAttachmentThumbnail(qint64 attachmentId, const QByteArray &imageData) = 0;
  // *imageData is left alone when there is no thumbnail.
  virtual bool readAttachmentThumbnail(qint64 attachmentId, QByteArray *imageData) = 0;
  // For the start of the server. A stop between the last chunk and the end of its checksum
  // verification leaves the attachment in verification for good: a complete file is verified
  // again, and one cut short (the file was lost, not the record) goes back to uploading so that
  // the client can send the rest.
  virtual void resumeInterruptedChecksumVerifications() = 0;

 signals:
  void appendAttachmentChunkDone(
      const client_server_protocol::AppendAttachmentChunkResponse &response);
};

// The storage of the server object (which implements AttachmentFileStorageServer), created on
// the first call; later calls with the same parent return the same object. Null when the parent
// is no such server.
AttachmentFileStorage *createAttachmentFileStorage(QObject *parent);

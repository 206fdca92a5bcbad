#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QtGlobal>

#include "attachment/upload/AppendAttachmentChunkError.h"

namespace attachment_file_storage_impl {

// The file of one attachment, opened by the first chunk read (read-only) or write (read-write,
// unbuffered) and kept in that mode until it is destroyed. Every failure is one Critical line.
class AttachmentFile : public QObject {
  Q_OBJECT

 public:
  // Whatever the client asks for, one read stays within one frame's payload.
  static constexpr qint64 kMaxChunkLength = 8384512;

  AttachmentFile(qint64 attachmentId, const QString &filePathName);
  ~AttachmentFile() override;

  qint64 attachmentId() const { return m_attachmentId; }
  bool isOpen() const { return m_file.isOpen(); }
  QIODevice::OpenMode openMode() const { return m_file.openMode(); }

  // At most chunkLength bytes (capped at kMaxChunkLength and at the bytes there are) from the
  // offset on; fewer or none at the end. A length of 0 or less reads nothing and succeeds.
  bool readAttachmentChunk(qint64 chunkOffset, int chunkLength, QByteArray *chunkData);
  // Writes the chunk at the offset, which must not lie beyond the file's end; an offset inside
  // the file drops everything after it first. The file never grows past
  // attachmentFileSizeReportedByClient. *actuallyWritten may be less than the chunk's length.
  client_server_protocol::AppendAttachmentChunkError writeAttachmentChunk(
      qint64 chunkOffset, const QByteArray &chunkData, qint64 attachmentFileSizeReportedByClient,
      qint64 *actuallyWritten);

 private:
  const qint64 m_attachmentId;
  QFile m_file;
};

}  // namespace attachment_file_storage_impl

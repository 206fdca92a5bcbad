/*
 * Reads and writes chunks of one attachment's file at offsets the caller names. Both methods open
 * the file on first use, seek, and confirm the position before moving bytes. A write also makes
 * the chunk's offset the end of the file first, so that accepted chunks form one unbroken run from
 * byte 0. Results leave through pointers: a read hands over data only on success, and a write
 * reports how many bytes landed so that the caller can continue from there.
 */
#include "impl/AttachmentFile.h"

#include <QDebug>
#include <QFileInfo>

#include "AttachmentFileStorage.h"
#include "impl/AttachmentFilePaths.h"

namespace attachment_file_storage_impl {

using client_server_protocol::AppendAttachmentChunkError;

AttachmentFile::AttachmentFile(qint64 attachmentId, const QString &filePathName)
    : m_attachmentId(attachmentId), m_file(filePathName) {}

AttachmentFile::~AttachmentFile() = default;

bool AttachmentFile::readAttachmentChunk(qint64 chunkOffset, int chunkLength,
                                         QByteArray *chunkData) {
  if (chunkLength <= 0) {
    chunkData->clear();
    return true;
  }
  // A handle that a write opened is reused as it is: it is read-write and serves reads too.
  if (!m_file.isOpen() && !m_file.open(QIODevice::ReadOnly)) {
    qCritical() << "Cannot open the file for reading:" << m_file.fileName() << ";"
                << m_file.errorString();
    return false;
  }
  // This is no check against the file's end: QFile accepts a position beyond it, and the length
  // computed below then becomes 0.
  if (!m_file.seek(chunkOffset)) {
    qCritical() << "Cannot seek the file:" << m_file.fileName() << ";" << m_file.errorString()
                << "; chunkOffset:" << chunkOffset;
    return false;
  }
  if (m_file.pos() != chunkOffset) {
    qCritical() << "m_file.pos() != chunkOffset:" << m_file.fileName() << ";"
                << m_file.errorString() << "; m_file.pos():" << m_file.pos()
                << "; chunkOffset:" << chunkOffset;
    return false;
  }
  // The length comes from the client: allocate for the bytes that are there, not for it.
  const qint64 length =
      qBound<qint64>(0, m_file.size() - chunkOffset, qMin<qint64>(chunkLength, kMaxChunkLength));
  // In a file of 1000 bytes, offset 900 with chunkLength 300 yields the 100 bytes left; offset
  // 1200 gives -200, which is raised to 0. The buffer can start uninitialised because the
  // truncation below cuts off whatever read() did not fill.
  QByteArray data(length, Qt::Uninitialized);
  const qint64 count = length == 0 ? 0 : m_file.read(data.data(), length);
  if (count < 0) {
    qCritical() << "Cannot read from the file:" << m_file.fileName() << ";"
                << m_file.errorString() << "; chunkLength:" << chunkLength
                << "; chunkOffset:" << chunkOffset;
    return false;
  }
  data.truncate(count);
  *chunkData = data;
  return true;
}

AppendAttachmentChunkError AttachmentFile::writeAttachmentChunk(
    qint64 chunkOffset, const QByteArray &chunkData, qint64 attachmentFileSizeReportedByClient,
    qint64 *actuallyWritten) {
  *actuallyWritten = 0;
  if (!m_file.isOpen()) {
    const QString directory = QFileInfo(m_file.fileName()).absolutePath();
    if (!ensureDirectoryExists(directory)) {
      qCritical() << "Cannot create directory:" << directory;
      return AppendAttachmentChunkError::FileWriteError;
    }
    // ReadWrite creates a missing file but does not truncate an existing one, so an upload keeps
    // its earlier bytes when the file is reopened after an idle close.
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
      qCritical() << "Cannot open the file for read/write:" << m_file.fileName() << ";"
                  << m_file.errorString();
      return AppendAttachmentChunkError::FileWriteError;
    }
  }
  const qint64 size = m_file.size();
  // Writing there would leave a gap of bytes that were not sent. An offset equal to the size is
  // the plain append.
  if (chunkOffset > size) {
    qCritical() << "Chunk offset is greater than file size:" << m_file.fileName() << ";"
                << m_file.errorString() << "; chunkOffset:" << chunkOffset
                << "; m_file.size():" << size;
    return AppendAttachmentChunkError::WrongChunkOffsetError;
  }
  if (chunkOffset < 0) {
    qCritical() << "Chunk offset differs from file size:" << m_file.fileName() << ";"
                << m_file.errorString() << "; chunkOffset:" << chunkOffset
                << "; m_file.size():" << size;
    return AppendAttachmentChunkError::WrongChunkOffsetError;
  }
  // Checked before a rewind truncates, so that a refused chunk leaves the file as it was.
  if (attachmentFileSizeReportedByClient < chunkOffset + chunkData.size()) {
    // The offset is known to lie between 0 and the size here. With 1000 bytes declared and offset
    // 900, a chunk of 100 fits exactly and one of 101 is refused.
    qCritical() << "chunkData too long:" << m_file.fileName() << ";" << m_file.errorString()
                << "; attachmentFileSizeReportedByClient:" << attachmentFileSizeReportedByClient
                << "; m_file.size():" << size << "; chunkData.length():" << chunkData.size();
    return AppendAttachmentChunkError::ChunkDataTooLongError;
  }
  // A repeated chunk rewinds the file: with size 10000 and offset 4096 it is cut to 4096 bytes and
  // the new data replaces the old tail. This lets a client resend a chunk that was only partly
  // stored.
  if (chunkOffset < size && !m_file.resize(chunkOffset)) {
    qCritical() << "Cannot resize file:" << m_file.fileName() << ";" << m_file.errorString()
                << "; chunkOffset:" << chunkOffset << "; m_file.size():" << m_file.size();
    return AppendAttachmentChunkError::FileWriteError;
  }
  if (chunkOffset != m_file.size()) {
    qCritical() << "Chunk offset differs from file size:" << m_file.fileName() << ";"
                << m_file.errorString() << "; chunkOffset:" << chunkOffset
                << "; m_file.size():" << m_file.size();
    return AppendAttachmentChunkError::WrongChunkOffsetError;
  }
  if (!m_file.seek(chunkOffset)) {
    qCritical() << "Cannot seek the file:" << m_file.fileName() << ";" << m_file.errorString()
                << "; chunkOffset:" << chunkOffset;
    return AppendAttachmentChunkError::FileWriteError;
  }
  if (m_file.pos() != chunkOffset) {
    qCritical() << "m_file.pos() != chunkOffset:" << m_file.fileName() << ";"
                << m_file.errorString() << "; m_file.pos():" << m_file.pos()
                << "; chunkOffset:" << chunkOffset;
    return AppendAttachmentChunkError::FileWriteError;
  }
  // The simulated full disk strikes after the rewind and before the first byte, so
  // *actuallyWritten stays 0.
  if (AttachmentFileStorage::isWriteFailingForTests()) {
    qCritical() << m_file.fileName() << ";" << "No space left on device";
    return AppendAttachmentChunkError::FileWriteError;
  }
  // A short count is no error: AppendAttachmentChunkRoutine advances its offset by it and writes
  // the rest on a later tick.
  const qint64 written = m_file.write(chunkData);
  if (written < 0) {
    qCritical() << m_file.fileName() << ";" << m_file.errorString();
    return AppendAttachmentChunkError::FileWriteError;
  }
  *actuallyWritten = written;
  if (!m_file.flush()) {
    qCritical() << "m_file.flush() failed:" << m_file.fileName() << ";" << m_file.errorString();
    return AppendAttachmentChunkError::FileWriteError;
  }
  return AppendAttachmentChunkError::NoError;
}

}  // namespace attachment_file_storage_impl

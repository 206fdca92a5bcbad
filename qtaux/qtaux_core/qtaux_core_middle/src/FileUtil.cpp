/*
 * Opens, reads and writes files with each failure logged where it occurs, so callers only need to
 * test the returned pointer or bool.
 */
#include "FileUtil.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace FileUtil {

QFile *open(const QString &path, QIODevice::OpenMode mode, QObject *parent) {
  auto *file = new QFile(path, parent);
  if (file->open(mode)) {
    return file;
  }
  qCritical() << "Failed to open File: " << path << mode;
  // Deleting the file also detaches it from its parent, so no failed QFile stays behind there.
  delete file;
  return nullptr;
}

bool readAll(const QString &path, QByteArray *output) {
  Q_ASSERT(output);
  if (!QFileInfo::exists(path)) {
    qCritical() << "File does not exist:" << path << ".";
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    qCritical() << "Cannot open file:" << path << ";" << file.errorString();
    return false;
  }
  constexpr qint64 kPieceSize = 1048576;
  // Collected here and handed over only after the last read, which keeps *output untouched when a
  // later piece fails.
  QByteArray result;
  QByteArray buffer(kPieceSize, Qt::Uninitialized);
  while (!file.atEnd()) {
    const qint64 count = file.read(buffer.data(), kPieceSize);
    if (count < 0) {
      qCritical() << "Cannot read file:" << path << ";" << file.errorString();
      return false;
    }
    // Ends the loop when a read yields nothing although atEnd was not yet true; otherwise it could
    // spin forever.
    if (count == 0) {
      break;
    }
    result.append(buffer.constData(), count);
  }
  *output = result;
  return true;
}

bool writeAll(const QString &path, const QByteArray &data) {
  // No parent is given, so the pointer owns the file and closes it on each return. Opening
  // truncates: the old content is gone even if a write then fails.
  std::unique_ptr<QFile> file(open(path, QIODevice::WriteOnly | QIODevice::Truncate, nullptr));
  if (!file) {
    return false;
  }
  qint64 offset = 0;
  while (offset < data.size()) {
    // A write may take fewer bytes than offered, so the rest is offered again from the new offset.
    // Empty data skips the loop and leaves an empty file.
    const qint64 written = file->write(data.constData() + offset, data.size() - offset);
    if (written < 0) {
      qCritical() << "Error write to File:" << path;
      return false;
    }
    offset += written;
  }
  // Buffered bytes that cannot be written (a full disk) show only here.
  if (!file->flush()) {
    qCritical() << "Error write to File:" << path;
    return false;
  }
  file->close();
  return true;
}

}  // namespace FileUtil

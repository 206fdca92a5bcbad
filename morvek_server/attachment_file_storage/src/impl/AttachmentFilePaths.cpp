/*
 * Derives file paths from attachment ids, and creates or prunes the directories around them. The
 * path depends on the attachments directory and the id alone, so files already written are found
 * again only while this layout stays the same. Removal climbs from the file upwards and stops at
 * the first directory still in use.
 */
#include "impl/AttachmentFilePaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace attachment_file_storage_impl {

QString attachmentFilePathName(const QString &attachmentsDirectory, qint64 attachmentId) {
  char bytes[sizeof(qint64)];
  // The fixed byte order gives an id the same path on every machine.
  qToLittleEndian(attachmentId, bytes);
  const QString hash = QString::fromLatin1(
      QCryptographicHash::hash(QByteArrayView(bytes, sizeof bytes), QCryptographicHash::Sha1)
          .toHex());
  return attachmentsDirectory + QLatin1Char('/') + hash.left(2) + QLatin1Char('/') +
         hash.mid(2, 2) + QLatin1Char('/') + hash.mid(4);
}

QString attachmentThumbnailFilePathName(const QString &attachmentFilePathName) {
  return attachmentFilePathName + QStringLiteral("_thumb.png");
}

bool ensureDirectoryExists(const QString &directory) {
  if (QDir::isRelativePath(directory)) {
    return false;
  }
  QDir dir(directory);
  // The result of mkpath is not used; the final exists() decides.
  if (!dir.exists()) {
    dir.mkpath(QStringLiteral("."));
  }
  return dir.exists();
}

bool removeFileAndEmptiedDirectories(const QString &filePathName) {
  const QFileInfo info(filePathName);
  // A dangling symbolic link is an entry too.
  if (!info.exists() && !info.isSymLink()) {
    return true;
  }
  if (!QFile::remove(filePathName)) {
    return false;
  }
  removeEmptiedDirectories(filePathName);
  return true;
}

void removeEmptiedDirectories(const QString &filePathName) {
  QDir dir = QFileInfo(filePathName).absoluteDir();
  for (int level = 0; level < 3; ++level) {
    if (!dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty()) {
      break;
    }
    QDir parent = dir;
    if (!parent.cdUp()) {
      break;
    }
    // The listing above skips hidden entries, which would make a plain rmdir fail, so the removal
    // is recursive.
    dir.removeRecursively();
    dir = parent;
  }
}

}  // namespace attachment_file_storage_impl

/*
 * Reads a ZIP archive through ZipArchive and gathers its files in a local map, which replaces the
 * caller's only after the last entry has been extracted. An archive that does not open is logged
 * at debug level, a ZipException as critical; both return false.
 */
#include "ZipUtil.h"

#include <QDebug>

#include "impl/ZipArchive.h"

namespace ZipUtil {

bool extractToMemory(const QByteArray &archiveBytes, QMap<QString, QByteArray> *output) {
  Q_ASSERT(output);
  using zip_util_impl::ZipArchive;
  try {
    ZipArchive archive;
    if (!archive.openFromMemory(archiveBytes)) {
      qDebug() << "Failed to open ZIP from memory";
      return false;
    }
    constexpr qint64 kExtractBufferSize = 65536;
    QMap<QString, QByteArray> entries;
    const qint64 count = archive.entryCount();
    for (qint64 index = 0; index < count; ++index) {
      const zip_util_impl::ZipEntryHeader header = archive.entryHeader(index);
      if (header.m_isDirectory) {
        continue;
      }
      QByteArray content = archive.extract(index, kExtractBufferSize);
      QString key = header.m_fileName;
      // Entries stored as "a\b" and "a/b" end up under one key.
      key.replace(QLatin1Char('\\'), QLatin1Char('/'));
      entries.insert(key, content);
    }
    *output = entries;
    archive.close();
    return true;
  } catch (const zip_util_impl::ZipException &e) {
    qCritical() << "Cannot open zip archive:" << e.description();
    return false;
  }
}

}  // namespace ZipUtil

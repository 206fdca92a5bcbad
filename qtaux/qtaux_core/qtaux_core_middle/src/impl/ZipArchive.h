#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

struct zip;
typedef struct zip zip_t;

namespace zip_util_impl {

// A failure of the archive library after the archive was opened, with the library's own text.
class ZipException : public std::exception {
 public:
  explicit ZipException(const QString &description);
  const char *what() const noexcept override;
  QString description() const;

 private:
  QString m_description;
  QByteArray m_what;
};

struct ZipEntryHeader {
  QString m_fileName;  // as stored, separators untouched
  bool m_isDirectory = false;
};

// A read-only ZIP archive over bytes in memory, backed by libzip. The bytes are not copied:
// they must stay alive and unchanged while the archive is open.
class ZipArchive {
 public:
  ZipArchive() = default;
  ~ZipArchive();
  ZipArchive(const ZipArchive &) = delete;
  ZipArchive &operator=(const ZipArchive &) = delete;

  // False when the bytes are no readable archive.
  bool openFromMemory(const QByteArray &bytes);
  void close();

  qint64 entryCount() const;
  // Throws ZipException.
  ZipEntryHeader entryHeader(qint64 index) const;
  // The whole decompressed content, read through a buffer of bufferSize bytes; a CRC
  // mismatch or a broken entry throws ZipException.
  QByteArray extract(qint64 index, qint64 bufferSize) const;

 private:
  zip_t *m_archive = nullptr;
};

}  // namespace zip_util_impl

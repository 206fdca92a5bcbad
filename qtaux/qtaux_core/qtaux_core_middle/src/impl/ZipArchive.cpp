/*
 * Reads ZIP entries from a caller's byte array through libzip. A successful openFromMemory() sets
 * the one handle that counting, header lookup and extraction share, and close() or the destructor
 * drops it. Failure to open is reported as false, whereas later failures while reading an entry
 * are thrown as ZipException.
 */
#include "impl/ZipArchive.h"

#include <zip.h>

#include <memory>

namespace zip_util_impl {

// The UTF-8 copy is kept as a member because what() hands out a pointer into it, which stays valid
// only as long as the exception does.
ZipException::ZipException(const QString &description)
    : m_description(description), m_what(description.toUtf8()) {}

const char *ZipException::what() const noexcept { return m_what.constData(); }

QString ZipException::description() const { return m_description; }

namespace {

QString archiveErrorText(zip_t *archive) {
  return QString::fromUtf8(zip_strerror(archive));
}

}  // namespace

ZipArchive::~ZipArchive() { close(); }

bool ZipArchive::openFromMemory(const QByteArray &bytes) {
  // Drops an earlier archive first, so the object can be reused and a failed open leaves it
  // closed.
  close();
  // libzip would open zero bytes as an empty archive; no ZIP is that short.
  if (bytes.isEmpty()) {
    return false;
  }
  zip_error_t error;
  zip_error_init(&error);
  // freep 0: the source borrows the bytes.
  zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()),
                                                  0, &error);
  if (!source) {
    zip_error_fini(&error);
    return false;
  }
  m_archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  // Released before the result is checked, so both outcomes are covered.
  zip_error_fini(&error);
  if (!m_archive) {
    // libzip takes over the source only when opening succeeds; after a failure it still has to be
    // freed here.
    zip_source_free(source);
    return false;
  }
  return true;
}

void ZipArchive::close() {
  if (m_archive) {
    // Read-only: nothing to write back, so discard never fails.
    zip_discard(m_archive);
    m_archive = nullptr;
  }
}

qint64 ZipArchive::entryCount() const {
  if (!m_archive) {
    return 0;
  }
  return qint64(zip_get_num_entries(m_archive, 0));
}

ZipEntryHeader ZipArchive::entryHeader(qint64 index) const {
  const char *name = m_archive ? zip_get_name(m_archive, zip_uint64_t(index), 0) : nullptr;
  if (!name) {
    throw ZipException(m_archive ? archiveErrorText(m_archive) : QStringLiteral("No archive"));
  }
  ZipEntryHeader header;
  header.m_fileName = QString::fromUtf8(name);
  // Writers mark a directory by a trailing separator of either kind or by the MS-DOS
  // directory attribute in the low byte of the external attributes.
  constexpr zip_uint32_t kDosDirectoryAttribute = 0x10;
  zip_uint8_t operatingSystem = 0;
  zip_uint32_t attributes = 0;
  // If the attributes can't be read, the name alone decides.
  const bool hasAttributes = zip_file_get_external_attributes(
                                 m_archive, zip_uint64_t(index), 0, &operatingSystem,
                                 &attributes) == 0;
  header.m_isDirectory = header.m_fileName.endsWith(QLatin1Char('/')) ||
                         header.m_fileName.endsWith(QLatin1Char('\\')) ||
                         (hasAttributes && (attributes & kDosDirectoryAttribute) != 0);
  return header;
}

QByteArray ZipArchive::extract(qint64 index, qint64 bufferSize) const {
  if (!m_archive) {
    throw ZipException(QStringLiteral("No archive"));
  }
  struct FileCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
  };
  // The deleter closes the entry on the throwing paths too.
  std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(m_archive, zip_uint64_t(index), 0));
  if (!file) {
    throw ZipException(archiveErrorText(m_archive));
  }
  QByteArray content;
  QByteArray buffer(bufferSize, Qt::Uninitialized);
  for (;;) {
    const zip_int64_t count = zip_fread(file.get(), buffer.data(), zip_uint64_t(bufferSize));
    if (count < 0) {
      // The text is copied into a QString before unwinding closes the file it belongs to.
      throw ZipException(QString::fromUtf8(zip_file_strerror(file.get())));
    }
    // Zero marks the end of the entry. A short read does not, so the loop goes on after one and
    // appends just the bytes received.
    if (count == 0) {
      break;
    }
    content.append(buffer.constData(), qsizetype(count));
  }
  return content;
}

}  // namespace zip_util_impl

#pragma once

#include <QByteArray>
#include <QTemporaryFile>
#include <memory>

namespace http_server_core_impl {

// Streams bytes into a new temporary file through a 512 KiB buffer. A file never handed over
// is removed when the writer goes.
class TemporaryFileWriter {
 public:
  static constexpr qint64 kBufferCapacity = 524288;

  // The file is made in `directory`; empty: the system's temporary directory.
  explicit TemporaryFileWriter(const QString &directory);
  ~TemporaryFileWriter();
  TemporaryFileWriter(const TemporaryFileWriter &) = delete;
  TemporaryFileWriter &operator=(const TemporaryFileWriter &) = delete;

  // False without a file or when a write to it fails.
  bool append(const char *data, qint64 count);
  bool flush();
  // The open file with every byte written; null when there is none or the flush fails.
  std::unique_ptr<QTemporaryFile> handOver();

 private:
  std::unique_ptr<QTemporaryFile> m_file;
  QByteArray m_buffer;
  qint64 m_count = 0;
};

}  // namespace http_server_core_impl

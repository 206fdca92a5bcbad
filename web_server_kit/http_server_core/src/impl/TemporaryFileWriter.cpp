/*
 * Collects appended bytes in memory and writes them to a temporary file when the buffer is full,
 * on handOver() or on destruction. A null m_file marks a writer that could not open its file or
 * has handed it over; append(), flush() and handOver() then fail.
 */
#include "impl/TemporaryFileWriter.h"

#include <cstring>

#include "impl/UnbufferedTemporaryFile.h"

namespace http_server_core_impl {

TemporaryFileWriter::TemporaryFileWriter(const QString &directory)
    : m_file(std::make_unique<UnbufferedTemporaryFile>(directory)) {
  if (!m_file->open()) {
    m_file.reset();
  }
}

TemporaryFileWriter::~TemporaryFileWriter() {
  if (m_file) {
    flush();
    m_file->close();
  }
}

bool TemporaryFileWriter::append(const char *data, qint64 count) {
  if (!m_file) {
    return false;
  }
  while (count > 0) {
    const qint64 chunk = qMin(count, kBufferCapacity - m_count);
    // With 100 bytes held in a buffer of 100 and 30 more to come, it doubles to 200 rather than
    // growing to 130, capacity permitting.
    if (m_buffer.size() < m_count + chunk) {
      // Grown as content arrives, up to the capacity, so a small part costs little.
      m_buffer.resize(qMin(kBufferCapacity, qMax(m_count + chunk, qint64(m_buffer.size()) * 2)));
    }
    std::memcpy(m_buffer.data() + m_count, data, size_t(chunk));
    m_count += chunk;
    data += chunk;
    count -= chunk;
    if (m_count == kBufferCapacity && !flush()) {
      return false;
    }
  }
  return true;
}

bool TemporaryFileWriter::flush() {
  if (!m_file) {
    return false;
  }
  qint64 written = 0;
  while (written < m_count) {
    const qint64 n = m_file->write(m_buffer.constData() + written, m_count - written);
    if (n <= 0) {
      // Bytes not written are given up, so a later flush does not try them again.
      m_count = 0;
      return false;
    }
    written += n;
  }
  m_count = 0;
  return true;
}

std::unique_ptr<QTemporaryFile> TemporaryFileWriter::handOver() {
  if (!m_file || !flush()) {
    return nullptr;
  }
  return std::move(m_file);
}

}  // namespace http_server_core_impl

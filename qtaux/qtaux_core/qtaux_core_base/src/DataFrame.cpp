#include "DataFrame.h"

#include <QDebug>

#include "impl/LittleEndian.h"

using qtaux_core_base_impl::appendLittleEndian;
using qtaux_core_base_impl::readLittleEndian;

namespace {

constexpr char kSignature[] = "QORMADF:";
constexpr qsizetype kSignatureSize = 8;
constexpr qsizetype kHeaderSize = 16;

qint32 checksum(const QByteArray &payload) {
  // 31 * h + byte in wrapping signed 32-bit arithmetic, bytes taken as signed.
  quint32 h = 0;
  for (const char byte : payload) {
    h = 31u * h + static_cast<quint32>(static_cast<qint32>(static_cast<qint8>(byte)));
  }
  return static_cast<qint32>(h);
}

}  // namespace

DataFrame::DataFrame(const QByteArray &data) : m_isNull(false), m_data(data) {}

QByteArray DataFrame::toByteArray() const {
  QByteArray bytes;
  bytes.reserve(kHeaderSize + m_data.size());
  bytes.append(kSignature, kSignatureSize);
  appendLittleEndian(bytes, static_cast<qint32>(m_data.size()));
  appendLittleEndian(bytes, checksum(m_data));
  bytes.append(m_data);
  return bytes;
}

DataFrame DataFrame::readFrom(QByteArray *buffer, int maxDataLength) {
  const QByteArrayView signature(kSignature, kSignatureSize);
  // A loop rather than a retry by recursion, so any number of bad headers costs no stack.
  for (;;) {
    if (buffer->isEmpty()) {
      return DataFrame();
    }
    const qsizetype index = buffer->indexOf(signature);
    if (index < 0) {
      // Only the last 7 bytes can start a signature that later bytes complete. Keeping more
      // would make every later call rescan all the garbage a peer ever sent.
      constexpr qsizetype kKept = kSignatureSize - 1;
      if (buffer->size() > kKept) {
        buffer->remove(0, buffer->size() - kKept);
      }
      return DataFrame();
    }
    if (index > 0) {
      qCritical() << "Data frame signature " << kSignature << " found at index" << index
                  << " while expected at zero index. All previous data will be ignored.";
      buffer->remove(0, index);
    }
    if (buffer->size() < kHeaderSize) {
      return DataFrame();
    }
    const qint32 dataLength = readLittleEndian<qint32>(buffer->constData() + 8);
    const qint32 storedChecksum = readLittleEndian<qint32>(buffer->constData() + 12);
    // The caller's limit holds for the retry too: a smaller limit is never widened.
    if (dataLength < 0 || dataLength > maxDataLength) {
      qCritical() << "Invalid dataLength: " << dataLength;
      buffer->remove(0, kSignatureSize);
      continue;
    }
    if (buffer->size() < kHeaderSize + dataLength) {
      return DataFrame();
    }
    const QByteArray payload = buffer->mid(kHeaderSize, dataLength);
    buffer->remove(0, kHeaderSize + dataLength);
    const qint32 computedChecksum = checksum(payload);
    if (computedChecksum != storedChecksum) {
      qCritical() << "Wrong checksum: " << computedChecksum << ", while" << storedChecksum
                  << "expected";
      return DataFrame();
    }
    return DataFrame(payload);
  }
}

#include "DataFrame.h"

#include <QDebug>
#include <QtEndian>
#include <cstring>
#include <utility>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "LogFloodLimit.h"
#include "impl/LittleEndian.h"

using qtaux_core_base_impl::readLittleEndian;

namespace {

constexpr char kSignature[] = "QORMADF:";
constexpr qsizetype kSignatureSize = 8;
constexpr qsizetype kHeaderSize = DataFrame::kHeaderSize;

constexpr quint32 kMultiplier = 31;
constexpr int kLanes = 32;

constexpr quint32 power(quint32 base, int exponent) {
  quint32 result = 1;
  for (int i = 0; i < exponent; ++i) {
    result *= base;
  }
  return result;
}

quint32 signedByte(char byte) {
  return static_cast<quint32>(static_cast<qint32>(static_cast<qint8>(byte)));
}

// 31 * h + byte for every byte in order, in wrapping signed 32-bit arithmetic, bytes taken as
// signed. That is the sum of byte i times 31^(n-1-i) modulo 2^32, so each of kLanes lanes can
// sum every kLanes-th byte on its own (no multiplication waits for the previous one, and the
// compiler turns the lanes into vector registers) and the lanes are joined by their powers of
// 31: the same value, bit for bit.
[[gnu::always_inline]] inline qint32 checksumInLanes(const char *bytes, qsizetype size) {
  constexpr quint32 kLaneStep = power(kMultiplier, kLanes);
  quint32 lanes[kLanes] = {};
  qsizetype at = 0;
  for (; size - at >= kLanes; at += kLanes) {
    for (int lane = 0; lane < kLanes; ++lane) {
      lanes[lane] = kLaneStep * lanes[lane] + signedByte(bytes[at + lane]);
    }
  }
  quint32 h = 0;
  for (const quint32 lane : lanes) {
    h = kMultiplier * h + lane;
  }
  for (; at < size; ++at) {
    h = kMultiplier * h + signedByte(bytes[at]);
  }
  return static_cast<qint32>(h);
}

#if defined(__GNUC__) && defined(__x86_64__)
constexpr quint32 kGroupStep = power(kMultiplier, 4);

// The value of each 4 bytes of the 32 at block, in 8 lanes: pairs of bytes are summed exactly
// in 16 bits (31 * b0 + b1), pairs of those in 32 bits (31^2 * w0 + w1), which cannot overflow.
[[gnu::target("avx2")]] inline __m256i groupsOf(const char *block) {
  // Little-endian pairs: the earlier byte or word gets the larger weight.
  const __m256i byteWeights = _mm256_set1_epi16(0x011f);
  const __m256i wordWeights = _mm256_set1_epi32((1 << 16) | (kMultiplier * kMultiplier));
  const __m256i data = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(block));
  return _mm256_madd_epi16(_mm256_maddubs_epi16(byteWeights, data), wordWeights);
}

// h followed by the 8 groups of lanes in their order.
[[gnu::target("avx2")]] inline quint32 appendGroups(quint32 h, __m256i lanes) {
  alignas(32) quint32 values[8];
  _mm256_store_si256(reinterpret_cast<__m256i *>(values), lanes);
  for (const quint32 value : values) {
    h = kGroupStep * h + value;
  }
  return h;
}

// The same sum with far fewer multiplications: the lanes step over 4-byte groups rather than
// bytes, and four registers of 8 groups take 128 bytes a step, so that no multiplication
// waits for the one before.
[[gnu::target("avx2")]] qint32 checksumAvx2(const char *bytes, qsizetype size) {
  constexpr int kRegisters = 4;
  constexpr qsizetype kBlock = 32;
  constexpr qsizetype kStep = kBlock * kRegisters;
  quint32 h = 0;
  qsizetype at = 0;
  if (size >= kStep) {
    const __m256i step = _mm256_set1_epi32(static_cast<int>(power(kMultiplier, kStep)));
    __m256i lanes[kRegisters] = {};
    for (; size - at >= kStep; at += kStep) {
      for (int i = 0; i < kRegisters; ++i) {
        lanes[i] =
            _mm256_add_epi32(_mm256_mullo_epi32(lanes[i], step), groupsOf(bytes + at + i * kBlock));
      }
    }
    for (const __m256i &registerLanes : lanes) {
      h = appendGroups(h, registerLanes);
    }
  }
  for (; size - at >= kBlock; at += kBlock) {
    h = appendGroups(h, groupsOf(bytes + at));
  }
  for (; at < size; ++at) {
    h = kMultiplier * h + signedByte(bytes[at]);
  }
  return static_cast<qint32>(h);
}

qint32 checksumBaseline(const char *bytes, qsizetype size) { return checksumInLanes(bytes, size); }

qint32 checksum(const char *bytes, qsizetype size) {
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  return hasAvx2 ? checksumAvx2(bytes, size) : checksumBaseline(bytes, size);
}
#else
qint32 checksum(const char *bytes, qsizetype size) { return checksumInLanes(bytes, size); }
#endif

// 31^exponent modulo 2^32.
quint32 powerOf31(qsizetype exponent) {
  quint32 result = 1;
  quint32 base = kMultiplier;
  for (quint64 rest = static_cast<quint64>(exponent); rest > 0; rest >>= 1) {
    if ((rest & 1) != 0) {
      result *= base;
    }
    base *= base;
  }
  return result;
}

// The checksum of the bytes sum was taken over followed by the given ones: every earlier
// byte's power of 31 grows by their number.
quint32 extendedChecksum(quint32 sum, const char *bytes, qsizetype size) {
  const auto added = static_cast<quint32>(checksum(bytes, size));
  return sum == 0 ? added : sum * powerOf31(size) + added;
}

// The payload of the complete frame at the front of the buffer, removed with its header. Only
// the smaller side is copied: a large frame alone in its buffer becomes the payload in place,
// and small frames in front of a large stream are copied out.
QByteArray takePayload(QByteArray *buffer, qsizetype payloadSize) {
  const qsizetype frameSize = kHeaderSize + payloadSize;
  if (buffer->size() - frameSize >= payloadSize) {
    QByteArray payload = buffer->sliced(kHeaderSize, payloadSize);
    // Moves the buffer's start; nothing behind it is copied.
    buffer->remove(0, frameSize);
    return payload;
  }
  QByteArray rest = buffer->sliced(frameSize);
  QByteArray payload = std::move(*buffer);
  *buffer = std::move(rest);
  payload.truncate(frameSize);
  payload.remove(0, kHeaderSize);
  return payload;
}

}  // namespace

DataFrame::DataFrame(const QByteArray &data) : m_isNull(false), m_data(data) {}

QByteArray DataFrame::toByteArray() const { return frameOf({}, m_data); }

QByteArray DataFrame::frameOf(QByteArrayView prefix, QByteArray rest) {
  const qsizetype headSize = kHeaderSize + prefix.size();
  const qsizetype payloadSize = prefix.size() + rest.size();
  QByteArray bytes;
  if (rest.isDetached()) {
    // One exact reallocation, which the allocator can often do in place, and the bytes moved
    // up behind the header.
    bytes = std::move(rest);
    const qsizetype restSize = bytes.size();
    bytes.reserve(headSize + restSize);
    bytes.resize(headSize + restSize);
    std::memmove(bytes.data() + headSize, bytes.constData(), restSize);
  } else {
    bytes.resize(headSize + rest.size());
    std::memcpy(bytes.data() + headSize, rest.constData(), rest.size());
  }
  char *head = bytes.data();
  std::memcpy(head, kSignature, kSignatureSize);
  qToLittleEndian(static_cast<qint32>(payloadSize), head + kSignatureSize);
  if (!prefix.isEmpty()) {
    std::memcpy(head + kHeaderSize, prefix.data(), prefix.size());
  }
  qToLittleEndian(checksum(head + kHeaderSize, payloadSize), head + kSignatureSize + 4);
  return bytes;
}

qsizetype DataFrame::announcedFrameSize(QByteArrayView bytes, int maxDataLength) {
  if (bytes.size() < kHeaderSize || !bytes.startsWith(QByteArrayView(kSignature, kSignatureSize))) {
    return -1;
  }
  const qint32 dataLength = readLittleEndian<qint32>(bytes.data() + kSignatureSize);
  return dataLength < 0 || dataLength > maxDataLength ? -1 : kHeaderSize + dataLength;
}

void DataFrame::PayloadChecksum::update(QByteArrayView buffer, int maxDataLength) {
  const qsizetype frameSize = announcedFrameSize(buffer, maxDataLength);
  if (frameSize < 0) {
    return;
  }
  const qsizetype arrived = qMin(buffer.size(), frameSize) - kHeaderSize;
  if (arrived > m_size) {
    m_value = extendedChecksum(m_value, buffer.data() + kHeaderSize + m_size, arrived - m_size);
    m_size = arrived;
  }
}

DataFrame DataFrame::readFrom(QByteArray *buffer, int maxDataLength) {
  return readFrom(buffer, maxDataLength, nullptr);
}

DataFrame DataFrame::readFrom(QByteArray *buffer, int maxDataLength, PayloadChecksum *sum) {
  PayloadChecksum taken;
  if (sum != nullptr) {
    // Whatever happens below moves the front, or leaves it and the sum as they are.
    std::swap(taken, *sum);
  }
  const QByteArrayView signature(kSignature, kSignatureSize);
  // A loop rather than a retry by recursion, so any number of bad headers costs no stack.
  for (;;) {
    if (buffer->isEmpty()) {
      return DataFrame();
    }
    // A connection's buffer nearly always starts with its next frame.
    const qsizetype index = buffer->startsWith(signature) ? 0 : buffer->indexOf(signature);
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
      static LogFloodLimit s_limit;
      if (const LogFloodLimit::Admission admission = s_limit.admit()) {
        qCritical() << "Data frame signature " << kSignature << " found at index" << index
                    << " while expected at zero index. All previous data will be ignored."
                    << admission;
      }
      buffer->remove(0, index);
      taken.reset();
    }
    if (buffer->size() < kHeaderSize) {
      return DataFrame();
    }
    const qint32 dataLength = readLittleEndian<qint32>(buffer->constData() + 8);
    const qint32 storedChecksum = readLittleEndian<qint32>(buffer->constData() + 12);
    // The caller's limit holds for the retry too: a smaller limit is never widened.
    if (dataLength < 0 || dataLength > maxDataLength) {
      static LogFloodLimit s_limit;
      if (const LogFloodLimit::Admission admission = s_limit.admit()) {
        qCritical() << "Invalid dataLength: " << dataLength << admission;
      }
      buffer->remove(0, kSignatureSize);
      taken.reset();
      continue;
    }
    if (buffer->size() < kHeaderSize + dataLength) {
      if (sum != nullptr) {
        *sum = taken;
      }
      return DataFrame();
    }
    const QByteArray payload = takePayload(buffer, dataLength);
    if (taken.m_size > payload.size()) {
      taken.reset();
    }
    const qint32 computedChecksum = static_cast<qint32>(
        extendedChecksum(taken.m_value, payload.constData() + taken.m_size,
                         payload.size() - taken.m_size));
    if (computedChecksum != storedChecksum) {
      static LogFloodLimit s_limit;
      if (const LogFloodLimit::Admission admission = s_limit.admit()) {
        qCritical() << "Wrong checksum: " << computedChecksum << ", while" << storedChecksum
                    << "expected" << admission;
      }
      return DataFrame();
    }
    return DataFrame(payload);
  }
}

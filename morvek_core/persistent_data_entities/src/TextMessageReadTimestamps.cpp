/*
 * Converts the map of read times to and from a flat run of fixed-size entries without a count or
 * header. The length of the bytes alone tells how many entries there are.
 */
#include "TextMessageReadTimestamps.h"

#include "ByteArrayReader.h"

namespace {
// Two 8-byte integers; it must match the two reads and the two appends below.
constexpr qint64 kEntryLength = 16;
}

TextMessageReadTimestamps TextMessageReadTimestamps::fromByteArray(const QByteArray &bytes) {
  TextMessageReadTimestamps result;
  ByteArrayReader reader(&bytes);
  // With 40 bytes this reads two entries and leaves the last 8 unread.
  while (reader.bytesAvailable() >= kEntryLength) {
    const qint64 userId = reader.readInt64();
    const qint64 readUtcMillis = reader.readInt64();
    // If a user id occurs twice, the later entry replaces the earlier one.
    result.m_userIdToReadUtcMillis.insert(userId, readUtcMillis);
  }
  return result;
}

QByteArray TextMessageReadTimestamps::toByteArray() const {
  QByteArray bytes;
  bytes.reserve(m_userIdToReadUtcMillis.size() * kEntryLength);
  // QMap iterates in ascending key order, so equal maps give equal bytes.
  for (auto it = m_userIdToReadUtcMillis.cbegin(); it != m_userIdToReadUtcMillis.cend(); ++it) {
    appendInt64(bytes, it.key());
    appendInt64(bytes, it.value());
  }
  return bytes;
}

void TextMessageReadTimestamps::setReadTimestamp(qint64 userId, qint64 readUtcMillis) {
  m_userIdToReadUtcMillis.insert(userId, readUtcMillis);
}

QList<qint64> TextMessageReadTimestamps::userIds() const { return m_userIdToReadUtcMillis.keys(); }

QString TextMessageReadTimestamps::toString() const {
  QString text = QStringLiteral("TextMessageReadTimestamps[");
  bool first = true;
  for (auto it = m_userIdToReadUtcMillis.cbegin(); it != m_userIdToReadUtcMillis.cend(); ++it) {
    if (!first) {
      text += QStringLiteral(", ");
    }
    first = false;
    text += QString::number(it.key()) + QLatin1Char(':') + QString::number(it.value());
  }
  text += QLatin1Char(']');
  return text;
}

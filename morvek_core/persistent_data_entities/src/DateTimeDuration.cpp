/*
 * Converts a start time and a length to and from a fixed-size binary form, and to debug text.
 * Reading branches on size: no bytes mean null, the exact size gives two integers, and other sizes
 * are logged and become null too. The form carries no tags, so reads and appends must keep the
 * same order.
 */
#include "DateTimeDuration.h"

#include <QDateTime>
#include <QDebug>

#include "ByteArrayReader.h"
#include "LogFloodLimit.h"

namespace {
// Two qint64 values of 8 bytes each: 8 + 8 = 16.
constexpr qsizetype kSerializedLength = 16;
}

DateTimeDuration::DateTimeDuration(qint64 dateTimeUtcMillis, qint64 durationMillis)
    : m_isNull(false), m_dateTimeUtcMillis(dateTimeUtcMillis), m_durationMillis(durationMillis) {}

DateTimeDuration DateTimeDuration::fromByteArray(const QByteArray &serializedForm) {
  if (serializedForm.isEmpty()) {
    return DateTimeDuration();
  }
  if (serializedForm.size() != kSerializedLength) {
    // A client sends this form in its requests.
    static LogFloodLimit s_limit;
    // The limit decides only whether a line is logged; the null value is returned either way.
    if (const LogFloodLimit::Admission admission = s_limit.admit()) {
      qCritical() << "Wrong serializedForm.length()" << serializedForm.size() << admission;
    }
    return DateTimeDuration();
  }
  ByteArrayReader reader(&serializedForm);
  const qint64 dateTimeUtcMillis = reader.readInt64();
  const qint64 durationMillis = reader.readInt64();
  return DateTimeDuration(dateTimeUtcMillis, durationMillis);
}

QByteArray DateTimeDuration::toByteArray() const {
  QByteArray bytes;
  // Null must be written as zero bytes: 16 zero bytes would read back as a non-null value.
  if (m_isNull) {
    return bytes;
  }
  bytes.reserve(kSerializedLength);
  appendInt64(bytes, m_dateTimeUtcMillis);
  appendInt64(bytes, m_durationMillis);
  return bytes;
}

QString DateTimeDuration::toDebugString() const {
  if (m_isNull) {
    return QStringLiteral("DateTimeDuration[Null]");
  }
  const QString localText =
      QDateTime::fromMSecsSinceEpoch(m_dateTimeUtcMillis, Qt::LocalTime).toString(Qt::TextDate);
  return QStringLiteral("DateTimeDuration[m_dateTimeUtcMillis=") +
         QString::number(m_dateTimeUtcMillis) + QStringLiteral(" (") + localText +
         QStringLiteral("), m_durationMillis=") + QString::number(m_durationMillis) +
         QStringLiteral("]");
}

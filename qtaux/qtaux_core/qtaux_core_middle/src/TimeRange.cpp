/*
 * Holds a start and an end without checking their order, and formats both with one shared pattern.
 */
#include "TimeRange.h"

#include "TimeTextUtil.h"

TimeRange::TimeRange(qint64 startUtcMillis, qint64 endUtcMillis)
    : m_isNull(false), m_startUtcMillis(startUtcMillis), m_endUtcMillis(endUtcMillis) {}

QString TimeRange::toString() const {
  static const QString kFormat = QStringLiteral("MMM d, yyyy HH:mm:ss");
  return formatUtcDateTime(m_startUtcMillis, kFormat) + QLatin1String(" - ") +
         formatUtcDateTime(m_endUtcMillis, kFormat);
}

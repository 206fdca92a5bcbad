#pragma once

#include <QString>
#include <QtGlobal>

// A span of time in UTC milliseconds since the epoch; null by default.
class TimeRange {
 public:
  TimeRange() = default;
  TimeRange(qint64 startUtcMillis, qint64 endUtcMillis);

  bool operator==(const TimeRange &other) const = default;

  // Both ends as "MMM d, yyyy HH:mm:ss" in UTC joined by " - ", whatever the null flag says.
  QString toString() const;

  bool m_isNull = true;
  qint64 m_startUtcMillis = 0;
  qint64 m_endUtcMillis = 0;
};

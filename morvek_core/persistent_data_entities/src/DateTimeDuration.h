#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Start and length of a meeting. Small enough to be held and copied inline.
class DateTimeDuration {
 public:
  DateTimeDuration() = default;
  DateTimeDuration(qint64 dateTimeUtcMillis, qint64 durationMillis);

  bool isNull() const { return m_isNull; }
  qint64 dateTimeUtcMillis() const { return m_dateTimeUtcMillis; }
  qint64 durationMillis() const { return m_durationMillis; }

  bool operator==(const DateTimeDuration &other) const = default;

  // Zero bytes for the null value, else 16 bytes: date-time, then duration (little-endian).
  static DateTimeDuration fromByteArray(const QByteArray &serializedForm);
  QByteArray toByteArray() const;

  // Shows the instant also as a local date-time, so the text depends on the time zone.
  QString toDebugString() const;

 private:
  bool m_isNull = true;
  qint64 m_dateTimeUtcMillis = 0;
  qint64 m_durationMillis = 0;
};

/*
 * Turns millisecond counts into text: durations as a chain of unit parts, moments through a
 * QDateTime fixed to UTC, so the local time zone has no influence.
 */
#include "TimeTextUtil.h"

QString formatDuration(qint64 durationMillis) {
  // The magnitude in unsigned arithmetic, so that the smallest qint64 has one too.
  const quint64 m = durationMillis < 0 ? 0 - quint64(durationMillis) : quint64(durationMillis);
  const struct {
    quint64 value;
    const char *suffix;
  } parts[] = {
      {m / 86400000, "d:"},
      {(m % 86400000) / 3600000, "h:"},
      {(m % 3600000) / 60000, "m:"},
      {(m % 60000) / 1000, "s:"},
      {m % 1000, "z"},
  };
  QString text;
  for (const auto &part : parts) {
    // Once a part has been written, later zeros must stay: 3600005 ms gives "1h:0m:0s:5z".
    if (part.value > 0 || !text.isEmpty()) {
      text += QString::number(part.value) + QLatin1String(part.suffix);
    }
  }
  if (durationMillis < 0) {
    text.prepend(QLatin1Char('-'));
  }
  return text;
}

QDateTime utcDateTimeFromMSecs(qint64 utcMillis) {
  return QDateTime::fromMSecsSinceEpoch(utcMillis, Qt::UTC);
}

QString formatUtcDateTime(qint64 utcMillis, const QString &format) {
  return utcDateTimeFromMSecs(utcMillis).toString(format);
}

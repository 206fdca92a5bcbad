#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// Durations as "1d:1h:1m:1s:1z" (leading zero parts dropped, later ones kept); 0 gives an empty
// text and a negative duration a leading "-".
QString formatDuration(qint64 durationMillis);

// The moment as a QDateTime in UTC.
QDateTime utcDateTimeFromMSecs(qint64 utcMillis);

// The UTC moment in Qt's date-time format syntax.
QString formatUtcDateTime(qint64 utcMillis, const QString &format);

/*
 * Parses dotted text into up to four numbers and formats them back, answering bad input with the
 * null version.
 */
#include "Version.h"

#include <QDebug>
#include <QStringList>

Version::Version(qint32 major, qint32 minor, qint32 patch, qint32 build)
    : m_isNull(false), m_major(major), m_minor(minor), m_patch(patch), m_build(build) {}

Version Version::fromString(const QString &text) {
  // Empty parts are kept so that "1..2" yields an empty middle piece, which toInt refuses, instead
  // of passing as 1.2.
  const QStringList pieces = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
  if (pieces.isEmpty() || pieces.size() > 4) {
    qCritical() << "Invalid version format:" << text;
    return Version();
  }
  // Starts at zero, so "2.9" fills two slots and leaves 0.0 behind them.
  qint32 parts[4] = {0, 0, 0, 0};
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    bool ok = false;
    parts[i] = pieces.at(i).trimmed().toInt(&ok, 10);
    if (!ok) {
      qCritical() << "Invalid version format:" << text;
      return Version();
    }
  }
  return Version(parts[0], parts[1], parts[2], parts[3]);
}

QString Version::toShortString() const {
  return QStringLiteral("%1.%2.%3").arg(m_major).arg(m_minor).arg(m_patch);
}

QString Version::toString() const {
  return QStringLiteral("%1.%2.%3.%4").arg(m_major).arg(m_minor).arg(m_patch).arg(m_build);
}

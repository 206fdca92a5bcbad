/*
 * Converts IPv4 addresses between a quint32 and dotted decimal text, in both directions with the
 * first octet in the top byte.
 */
#include "Ipv4Util.h"

#include <QStringList>

#include "NumberParsing.h"

QString ipv4ToString(quint32 address) {
  return QStringLiteral("%1.%2.%3.%4")
      .arg((address >> 24) & 0xFF)
      .arg((address >> 16) & 0xFF)
      .arg((address >> 8) & 0xFF)
      .arg(address & 0xFF);
}

Ipv4FromStringResult ipv4FromString(const QString &text) {
  const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
  if (parts.size() != 4) {
    return {};
  }
  quint32 address = 0;
  for (const QString &part : parts) {
    quint8 octet = 0;
    if (!parseUInt8(part, octet, 10)) {
      return {};
    }
    address = (address << 8) | octet;
  }
  return {false, address};
}

/*
 * Wraps Qt's integer conversions and writes the output only after every check has passed.
 */
#include "NumberParsing.h"

bool parseUInt8(const QString &text, quint8 &value, int base) {
  bool ok = false;
  const uint result = text.toUInt(&ok, base);
  // The text is read as a wider number, so the 8-bit range needs its own check: "255" passes,
  // "256" fails.
  if (!ok || result > 0xFF) {
    return false;
  }
  value = static_cast<quint8>(result);
  return true;
}

bool parseUInt16(const QString &text, quint16 &value, int base) {
  bool ok = false;
  const ushort result = text.toUShort(&ok, base);
  if (!ok) {
    return false;
  }
  value = result;
  return true;
}

bool parseInt64(const QString &text, qint64 &value, int base) {
  bool ok = false;
  const qint64 result = text.toLongLong(&ok, base);
  if (!ok) {
    return false;
  }
  value = result;
  return true;
}

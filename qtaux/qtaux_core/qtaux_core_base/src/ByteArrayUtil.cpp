/*
 * Turns each pair of hexadecimal digits, in either case, into one byte, collected in a local array
 * that reaches the caller only when the whole text is good.
 */
#include "ByteArrayUtil.h"

#include <QDebug>

namespace {

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

}  // namespace

bool ByteArrayUtil::fromHex(const QByteArray &hexEncoded, QByteArray *out) {
  // Empty input passes and gives an empty result.
  bool ok = hexEncoded.size() % 2 == 0;
  QByteArray result;
  if (ok) {
    result.reserve(hexEncoded.size() / 2);
    for (qsizetype i = 0; i < hexEncoded.size(); i += 2) {
      const int high = hexDigitValue(hexEncoded.at(i));
      const int low = hexDigitValue(hexEncoded.at(i + 1));
      if (high < 0 || low < 0) {
        ok = false;
        break;
      }
      // "1f" gives 1 * 16 + 15 = 31.
      result.append(static_cast<char>(high * 16 + low));
    }
  }
  if (!ok) {
    qCritical() << "Wrong hexEncoded arg:" << hexEncoded;
    return false;
  }
  *out = result;
  return true;
}

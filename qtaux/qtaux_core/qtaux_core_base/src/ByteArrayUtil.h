#pragma once

#include <QByteArray>

#include "ByteArrayReader.h"

class ByteArrayUtil {
 public:
  // Strict decoding of pairs of hexadecimal digits. On failure logs at Critical, returns false
  // and leaves *out as it was.
  static bool fromHex(const QByteArray &hexEncoded, QByteArray *out);
};

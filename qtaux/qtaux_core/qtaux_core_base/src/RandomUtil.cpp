/*
 * Draws bytes from the system generator and chances from Qt's global one.
 */
#include "RandomUtil.h"

#include <QRandomGenerator>
#include <QVarLengthArray>

#include <cstring>

QByteArray randomBytes(qint32 count) {
  if (count <= 0) {
    return QByteArray();
  }
  QByteArray bytes(count, Qt::Uninitialized);
  // Rounds up to whole 32-bit words: 5 bytes take 2 words, of which the last 3 bytes go unused.
  const qsizetype wordCount = (count + 3) / 4;
  QVarLengthArray<quint32, 64> words(wordCount);
  QRandomGenerator::system()->fillRange(words.data(), wordCount);
  std::memcpy(bytes.data(), words.constData(), static_cast<size_t>(count));
  return bytes;
}

bool randomChance(double probability) {
  // Not a number counts as 0.
  const double clamped = probability > 0.0 ? qMin(probability, 1.0) : 0.0;
  // Top 53 bits of one 64-bit draw: uniform in [0, 1).
  const double r =
      static_cast<double>(QRandomGenerator::global()->generate64() >> 11) / 9007199254740992.0;
  // Must stay strict: r can be 0, yet probability 0 must never succeed.
  return clamped > r;
}

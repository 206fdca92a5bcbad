/*
 * Rates a password by estimated entropy and maps the rating to a name, a colour and a translated
 * label. fromPassword takes the bits from passwordEntropyBits, turns them into a level and builds
 * the result through fromInt. The estimate knows length and character classes only; apart from
 * repeated neighbours it sees no words or patterns. The constructor takes a Value unchecked, so
 * the lookups handle numbers outside the enum after their switch.
 */
#include "PasswordStrength.h"

#include <QDebug>

#include <cmath>
#include <limits>

#include "LocalizedText.h"

namespace {

// The four ranges are the ASCII characters around the digits and letters, without the space: 15 +
// 7 + 6 + 4 = 32, the pool size that passwordEntropyBits adds for them.
bool isPunctuation(char16_t unit) {
  return (unit >= 0x21 && unit <= 0x2F) || (unit >= 0x3A && unit <= 0x40) ||
         (unit >= 0x5B && unit <= 0x60) || (unit >= 0x7B && unit <= 0x7E);
}

// The texts stand in a fixed language order: German, English, Spanish, French, Hungarian,
// Romanian, Russian, Turkish, Ukrainian, Chinese. A new level must keep it.
LocalizedText levelText(PasswordStrength::Value value) {
  switch (value) {
    case PasswordStrength::Unacceptable:
      return LocalizedText("Unakzeptabel schwach", "Unacceptably weak", "Inaceptablemente débil",
                           "Faible inacceptable", "Elfogadhatatlanul gyenge",
                           "Inacceptabil de slabă", "Неприемлемо слабая",
                           "Kabul edilemez derecede zayıf", "Неприйнятно слабка",
                           "弱到无法接受");
    case PasswordStrength::VeryWeak:
      return LocalizedText("Sehr schwach", "Very weak", "Muy débil", "Très faible",
                           "Nagyon gyenge", "Foarte slabă", "Очень слабая", "Çok zayıf",
                           "Дуже слабка", "非常弱");
    case PasswordStrength::Weak:
      return LocalizedText("Schwach", "Weak", "Débil", "Faible", "Gyenge", "Slabă", "Слабая",
                           "Zayıf", "Слабка", "弱");
    case PasswordStrength::Reasonable:
      return LocalizedText("Mittel", "Moderate", "Media", "Moyenne", "Közepes", "Medie",
                           "Средняя", "Orta", "Середня", "中等");
    case PasswordStrength::Strong:
      return LocalizedText("Stark", "Strong", "Fuerte", "Forte", "Erős", "Puternică", "Сильная",
                           "Güçlü", "Сильна", "强");
    case PasswordStrength::VeryStrong:
      return LocalizedText("Sehr stark", "Very strong", "Muy fuerte", "Très forte",
                           "Nagyon erős", "Foarte puternică", "Очень сильная", "Çok güçlü",
                           "Дуже сильна", "非常强");
  }
  return LocalizedText();
}

}  // namespace

// One pass counts the units that differ from their left neighbour and notes the classes seen.
// "aab1" counts as "ab1": 3 units from a pool of 26 + 10 = 36, so 3 * log2(36), about 15.5 bits.
double passwordEntropyBits(const QString &password) {
  qsizetype length = 0;
  bool hasDigit = false;
  bool hasUpper = false;
  bool hasLower = false;
  bool hasPunctuation = false;
  char16_t previous = 0;
  for (qsizetype i = 0; i < password.size(); ++i) {
    const char16_t unit = password.at(i).unicode();
    // Without the i > 0 test a leading NUL would equal the initial value of previous and go
    // uncounted.
    if (i > 0 && unit == previous) {
      continue;
    }
    previous = unit;
    ++length;
    if (unit >= u'0' && unit <= u'9') {
      hasDigit = true;
    } else if (unit >= u'A' && unit <= u'Z') {
      hasUpper = true;
    } else if (unit >= u'a' && unit <= u'z') {
      hasLower = true;
    } else if (isPunctuation(unit)) {
      hasPunctuation = true;
    }
  }
  if (length == 0) {
    return 0.0;
  }
  const int pool = (hasDigit ? 10 : 0) + (hasUpper ? 26 : 0) + (hasLower ? 26 : 0) +
                   (hasPunctuation ? 32 : 0);
  // Characters outside the four classes add length but no pool; a password made only of them, such
  // as "äö", ends here.
  if (pool == 0) {
    return -std::numeric_limits<double>::infinity();
  }
  return static_cast<double>(length) * std::log2(static_cast<double>(pool));
}

PasswordStrength PasswordStrength::fromInt(int intValue) {
  if (intValue >= Unacceptable && intValue <= VeryStrong) {
    return PasswordStrength(static_cast<Value>(intValue));
  }
  qCritical() << "Unexpected value:" << intValue;
  return PasswordStrength(Unacceptable);
}

PasswordStrength PasswordStrength::fromPassword(const QString &password) {
  // Counts full steps of 15 bits: eight lower-case letters without equal neighbours give about
  // 37.6 bits, so level 2, Weak.
  const double levels = std::trunc(passwordEntropyBits(password) / 15.0);
  // The comparisons also send minus infinity to the lowest level.
  int level = VeryWeak;
  // Compared as doubles so that only values from 2 to 5 reach the cast; 6 and more, from 90 bits
  // on, are capped at VeryStrong.
  if (levels > 5.0) {
    level = VeryStrong;
  } else if (levels > 1.0) {
    level = static_cast<int>(levels);
  }
  return fromInt(level);
}

QString PasswordStrength::name() const {
  switch (m_value) {
    case Unacceptable:
      return QStringLiteral("Unacceptable");
    case VeryWeak:
      return QStringLiteral("VeryWeak");
    case Weak:
      return QStringLiteral("Weak");
    case Reasonable:
      return QStringLiteral("Reasonable");
    case Strong:
      return QStringLiteral("Strong");
    case VeryStrong:
      return QStringLiteral("VeryStrong");
  }
  qCritical() << "Unexpected m_value:" << static_cast<qint32>(m_value);
  return QString::number(static_cast<qint32>(m_value));
}

QString PasswordStrength::color() const {
  switch (m_value) {
    case Unacceptable:
      return QStringLiteral("#ff0000");
    case VeryWeak:
      return QStringLiteral("#ff8000");
    case Weak:
      return QStringLiteral("#ffb000");
    case Reasonable:
      return QStringLiteral("#d8d800");
    case Strong:
      return QStringLiteral("#a8f000");
    case VeryStrong:
      return QStringLiteral("#00e000");
  }
  return QString();
}

QString PasswordStrength::displayText() const {
  // Keeps numbers outside the enum away from levelText; name() logs them and gives the number as
  // text.
  if (m_value < Unacceptable || m_value > VeryStrong) {
    return name();
  }
  return levelText(m_value).text();
}

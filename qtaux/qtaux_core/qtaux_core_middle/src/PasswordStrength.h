#pragma once

#include <QString>
#include <QtGlobal>

// An estimate of a password's entropy in bits: the length after collapsing runs of equal
// neighbours, times log2 of the summed pools of the character classes used (digits 10, upper
// case 26, lower case 26, ASCII punctuation 32). 0 for an empty password; minus infinity when
// no character belongs to a class.
double passwordEntropyBits(const QString &password);

// Six levels of password strength, one per 15 bits of estimated entropy.
class PasswordStrength {
 public:
  enum Value : qint32 {
    Unacceptable = 0,
    VeryWeak = 1,
    Weak = 2,
    Reasonable = 3,
    Strong = 4,
    VeryStrong = 5,
  };

  constexpr PasswordStrength() = default;
  constexpr PasswordStrength(Value value) : m_value(value) {}

  // Unacceptable, after a Critical log line, for a number that is not a level.
  static PasswordStrength fromInt(int intValue);
  // VeryWeak to VeryStrong; never Unacceptable.
  static PasswordStrength fromPassword(const QString &password);

  constexpr Value value() const { return m_value; }
  constexpr qint32 toInt() const { return m_value; }
  QString name() const;
  // "#rrggbb"; empty for a number that is not a level.
  QString color() const;
  // The level in the current language.
  QString displayText() const;

  friend constexpr bool operator==(PasswordStrength a, PasswordStrength b) {
    return a.m_value == b.m_value;
  }

 private:
  Value m_value = Unacceptable;
};

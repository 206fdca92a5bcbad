/*
 * Checks a password rating with six levels, from the estimate in bits to the name, colour and
 * translated text of a level. Passwords are rated from their length and the kinds of character in
 * them, and the tables place inputs close to the borders between levels. Display texts depend on
 * the process-wide language, so the test that changes it sets English again at its end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LocalizedText.h"
#include "LogCapture.h"
#include "PasswordStrength.h"

namespace {

// The name is a fixed identifier and the display text is worded separately: level 3 is
// "Reasonable" but reads "Moderate". None of the valid levels may log anything.
TEST(PasswordStrengthTest, LevelsNamesAndColours) {
  const struct {
    int value;
    const char *name;
    const char *color;
    const char *english;
  } rows[] = {
      {0, "Unacceptable", "#ff0000", "Unacceptably weak"},
      {1, "VeryWeak", "#ff8000", "Very weak"},
      {2, "Weak", "#ffb000", "Weak"},
      {3, "Reasonable", "#d8d800", "Moderate"},
      {4, "Strong", "#a8f000", "Strong"},
      {5, "VeryStrong", "#00e000", "Very strong"},
  };
  test_support::LogCapture capture;
  for (const auto &row : rows) {
    SCOPED_TRACE(row.value);
    const PasswordStrength strength = PasswordStrength::fromInt(row.value);
    EXPECT_EQ(strength.toInt(), row.value);
    EXPECT_EQ(strength.name(), row.name);
    EXPECT_EQ(strength.color(), row.color);
    EXPECT_EQ(strength.displayText(), row.english);
  }
  EXPECT_TRUE(capture.isEmpty());
}

// fromInt() replaces an unknown number by the lowest level, but a value cast straight into the
// object is kept and shown as its number. Both paths log, with different texts.
TEST(PasswordStrengthTest, NumbersOutsideTheLevels) {
  for (int value : {6, -1}) {
    SCOPED_TRACE(value);
    test_support::LogCapture capture;
    EXPECT_EQ(PasswordStrength::fromInt(value), PasswordStrength::Unacceptable);
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Unexpected value: %1").arg(value)});

    // Without this, the message from fromInt() would still be in the list compared below.
    capture.clear();
    const PasswordStrength stored(static_cast<PasswordStrength::Value>(value));
    EXPECT_EQ(stored.name(), QString::number(value));
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Unexpected m_value: %1").arg(value)});
    EXPECT_TRUE(stored.color().isEmpty());
    EXPECT_EQ(stored.displayText(), QString::number(value));
  }
}

// Equal neighbours count once, and the bits are that length times log2 of the summed pool sizes.
// "bookcase" has 7 units from 26 letters: 7 * 4.7004 = 32.9. Level 2 begins at 30 bits, so nine
// digits (29.9) rate 1 and ten (33.2) rate 2. Even an empty password rates 1, not 0.
TEST(PasswordStrengthTest, RatesByCollapsedLengthAndPools) {
  const struct {
    QString password;
    int level;
  } rows[] = {
      {"", 1},
      {"aaaaaaaaaaaaaaaaaaaaaaaa", 1},
      {"bookcase", 2},  // one equal pair: 7 lower-case units, about 32.9 bits
      {"Ab1!Cd2@Ef3#", 5},
      {"Ab1!Cd2@Ef3", 4},
      {"      ", 1},
      {QString::fromUtf8("äöüßéèêëîïôœ"), 1},
      {"!@#$%^", 2},  // exactly 30 bits
      {"012345678", 1},
      {"0123456789", 2},
      {"aB1!c", 2},
      {"aB1!", 1},
      {"abcdefghijklmnop", 5},
      {"abcdefghijklmno", 4},
      {"a b c", 1},  // the blanks count in the length but add no pool
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.password.toStdString());
    EXPECT_EQ(PasswordStrength::fromPassword(row.password).toInt(), row.level);
  }
  // Zero length needs its own answer, since 0 times the log2 of an empty pool would be NaN.
  EXPECT_EQ(passwordEntropyBits(""), 0.0);
  EXPECT_NEAR(passwordEntropyBits("bookcase"), 32.903078, 1e-6);
  EXPECT_NEAR(passwordEntropyBits("Ab1!Cd2@Ef3#"), 78.655066, 1e-6);
  EXPECT_NEAR(passwordEntropyBits("Ab1!Cd2@Ef3"), 72.100477, 1e-6);
  EXPECT_EQ(passwordEntropyBits("!@#$%^"), 30.0);
  // The blanks collapse to one unit with no pool, and log2(0) is minus infinity; fromPassword()
  // still has to turn that into level 1.
  EXPECT_EQ(passwordEntropyBits("   "), -std::numeric_limits<double>::infinity());
}

TEST(PasswordStrengthTest, DisplayTextFollowsTheLanguage) {
  LocalizedText::setCurrentLanguage(TextLanguage::German);
  EXPECT_EQ(PasswordStrength(PasswordStrength::Reasonable).displayText(), "Mittel");
  LocalizedText::setCurrentLanguage(TextLanguage::Chinese);
  EXPECT_EQ(PasswordStrength(PasswordStrength::VeryStrong).displayText(),
            QString::fromUtf8("非常强"));
  LocalizedText::setCurrentLanguage(TextLanguage::Turkish);
  EXPECT_EQ(PasswordStrength(PasswordStrength::Unacceptable).displayText(),
            QString::fromUtf8("Kabul edilemez derecede zayıf"));
  // A plain TEST has no fixture to restore the language, so it is done here; the EXPECT checks
  // above do not end the test early.
  LocalizedText::setCurrentLanguage(TextLanguage::English);
}

}  // namespace

/*
 * Checks Version's parsing, printing and null state through tables of accepted and refused texts.
 * Each row has its own LogCapture, so a log line is tied to the text that caused it.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "Version.h"

namespace {

TEST(VersionTest, ParsesDottedText) {
  const struct {
    const char *text;
    const char *full;
  } rows[] = {
      {"1.2.3.4", "1.2.3.4"},
      {" 3 . 1 ", "3.1.0.0"},
      {"2.9", "2.9.0.0"},
      {"7", "7.0.0.0"},
      {"-1.2147483647", "-1.2147483647.0.0"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.text);
    test_support::LogCapture capture;
    const Version version = Version::fromString(QString::fromLatin1(row.text));
    EXPECT_FALSE(version.isNull());
    EXPECT_EQ(version.toString(), row.full);
    // Accepted text must parse silently; missing parts become zeros, and spaces around the numbers
    // are dropped.
    EXPECT_TRUE(capture.isEmpty());
  }
  const Version version = Version::fromString("1.2.3.4");
  EXPECT_EQ(version.toShortString(), "1.2.3");
  EXPECT_EQ(version, Version(1, 2, 3, 4));
}

TEST(VersionTest, RefusesBadTextWithACriticalLine) {
  // 3000000000 is refused for its size: it exceeds 2147483647, the largest 32-bit int, which the
  // accepted rows include.
  for (const char *text : {"1.2.3.4.5", "1..2", "", "1.x", "1.3000000000", "1.2.", "."}) {
    SCOPED_TRACE(text);
    test_support::LogCapture capture;
    const Version version = Version::fromString(QString::fromLatin1(text));
    EXPECT_TRUE(version.isNull());
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Invalid version format: \"%1\"").arg(text)});
  }
}

TEST(VersionTest, NullVersionPrintsZeros) {
  const Version version;
  EXPECT_TRUE(version.isNull());
  EXPECT_EQ(version.toString(), "0.0.0.0");
  EXPECT_EQ(version.toShortString(), "0.0.0");
  // Explicit zeros print like a null version but are not null, so the printed text cannot tell the
  // two apart.
  EXPECT_FALSE(Version(0, 0, 0, 0).isNull());
}

}  // namespace

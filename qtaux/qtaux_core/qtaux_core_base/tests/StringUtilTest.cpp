/*
 * Checks the StringUtil helpers that take a class name out of a qualified method name, strip HTML
 * tags and split a text into lines. The name helpers return an empty string for a name they cannot
 * use and log a critical message, so the tests capture the log and also check that good names
 * leave it empty.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "StringUtil.h"

namespace {

// Empty parts between the colons are dropped: "::a::::B::f::" leaves a, B and f. The last is the
// method, the one before it the short class name, and a::B the full one.
TEST(StringUtilTest, ClassNamesFromMethodNames) {
  const struct {
    const char *method;
    const char *shortName;
    const char *fullName;
  } rows[] = {
      {"client_server_protocol::LoginRequest::toString", "LoginRequest",
       "client_server_protocol::LoginRequest"},
      {"HostPort::toString", "HostPort", "HostPort"},
      {"::a::::B::f::", "B", "a::B"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.method);
    test_support::LogCapture capture;
    EXPECT_EQ(StringUtil::shortClassNameFromFullMethodName(row.method), row.shortName);
    EXPECT_EQ(StringUtil::fullClassNameFromFullMethodName(row.method), row.fullName);
    EXPECT_TRUE(capture.isEmpty());
  }
  // After empty parts are dropped only the method is left, so there is no class to name.
  for (const char *bad : {"toString", "::toString"}) {
    SCOPED_TRACE(bad);
    test_support::LogCapture capture;
    EXPECT_EQ(StringUtil::shortClassNameFromFullMethodName(bad), QString());
    EXPECT_EQ(StringUtil::fullClassNameFromFullMethodName(bad), QString());
    const QString message = QStringLiteral("Wrong fullMethodName: \"%1\"").arg(bad);
    // Both helpers log the same message, hence two copies.
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList({message, message}));
  }
  test_support::LogCapture capture;
  EXPECT_EQ(StringUtil::shortClassNameFromFullMethodName(QString()), QString());
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QStringLiteral("fullMethodName is empty")});
}

TEST(StringUtilTest, StripHtmlTagsAndSplitLines) {
  // A tag becomes a space and a run of whitespace shrinks to one, but the ends are not trimmed, so
  // the opening tag leaves a leading space.
  EXPECT_EQ(StringUtil::stripHtmlTags(QStringLiteral("<b>Hi</b>  there")),
            QStringLiteral(" Hi there"));
  EXPECT_EQ(StringUtil::stripHtmlTags(QStringLiteral("a<br/>\n\tb ")), QStringLiteral("a b "));
  // A "<" that no ">" closes is not a tag and stays.
  EXPECT_EQ(StringUtil::stripHtmlTags(QStringLiteral("1 < 2")), QStringLiteral("1 < 2"));

  // "\r\n" is one break, and a break at the end gives an empty last line.
  EXPECT_EQ(StringUtil::splitLines(QStringLiteral("a\r\nb\rc\n")),
            QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                         QString()}));
  // This reads as "\n", "\r" and "\r\n": three breaks, so four empty lines.
  EXPECT_EQ(StringUtil::splitLines(QStringLiteral("\n\r\r\n")),
            QStringList({QString(), QString(), QString(), QString()}));
  EXPECT_EQ(StringUtil::splitLines(QString()), QStringList{QString()});
}

}  // namespace

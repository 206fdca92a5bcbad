/*
 * Builds filters from multi-line text and checks which method names they match and how many
 * patterns they hold.
 */
#include <gmock/gmock.h>

#include "impl/LogFilter.h"

using application_logger_impl::LogFilter;

namespace {

TEST(LogFilterTest, PatternsMatchALeadingPartOfTheMethodText) {
  // A pattern is tied to the start of the name but not to its end: "User" matches,
  // "onExpireTimeout" needs a leading star. Case counts, a question mark stands for one character,
  // and a dot or an unclosed bracket is taken literally. Lines are trimmed and one matching line
  // is enough. An empty filter matches nothing.
  const struct {
    const char *filterText;
    const char *methodText;
    bool matches;
  } rows[] = {
      {"User*", "UserSessionExpirer::onExpireTimeout", true},
      {"User", "UserSessionExpirer::onExpireTimeout", true},
      {"onExpireTimeout", "UserSessionExpirer::onExpireTimeout", false},
      {"*onExpireTimeout", "UserSessionExpirer::onExpireTimeout", true},
      {"user*", "UserSessionExpirer::onExpireTimeout", false},
      {"Use?Session", "UserSessionExpirer::onExpireTimeout", true},
      {"[TU]ser", "UserSessionExpirer::onExpireTimeout", true},
      {"[TV]ser", "UserSessionExpirer::onExpireTimeout", false},
      {"A*::operator/", "Ab::operator/=", true},
      {"a.b", "axb", false},
      {"Other\r\n  User  \nMore", "UserSessionExpirer::onExpireTimeout", true},
      {"Other\rMore", "UserSessionExpirer::onExpireTimeout", false},
      {"# User", "UserSessionExpirer::onExpireTimeout", false},
      {"", "UserSessionExpirer::onExpireTimeout", false},
      {"[unclosed", "[unclosed", true},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.filterText);
    EXPECT_EQ(LogFilter::fromText(QString::fromUtf8(row.filterText))
                  .matches(QString::fromUtf8(row.methodText)),
              row.matches);
  }
}

TEST(LogFilterTest, SkipsEmptyAndCommentLines) {
  // Only "A" counts; " #B" is a comment even with a space before the hash.
  EXPECT_EQ(LogFilter::fromText(QStringLiteral("# comment\n\n   \nA\n #B")).patternCount(), 1);
}

}  // namespace

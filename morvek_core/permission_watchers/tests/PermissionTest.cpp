/*
 * Pins down the text form and the equality of Permission, on which the watcher tests rely when
 * they compare results and reasons.
 */
#include <gtest/gtest.h>

#include "Permission.h"

namespace {

TEST(PermissionTest, TextForm) {
  // A reason without a final full stop gets one, as "Issue expected" does, while one that already
  // ends in a full stop is left alone. A reason given with a granted permission does not show.
  const struct {
    Permission permission;
    const char *text;
  } cases[] = {
      {Permission(true, QString()), "Permission granted."},
      {Permission(true, QStringLiteral("never shown")), "Permission granted."},
      {Permission(false, QString()), "Permission denied."},
      {Permission(false, QStringLiteral("Issue expected")), "Permission denied: Issue expected."},
      {Permission(false, QStringLiteral("Room not found by roomId=7.")),
       "Permission denied: Room not found by roomId=7."},
      {Permission(), "Permission denied."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.permission.toString(), QString::fromUtf8(c.text));
  }
}

TEST(PermissionTest, EqualityComparesFlagAndReason) {
  EXPECT_EQ(Permission(), Permission(false, QString()));
  EXPECT_NE(Permission(false, QStringLiteral("a")), Permission(false, QStringLiteral("b")));
  EXPECT_NE(Permission(false, QStringLiteral("a")), Permission(false, QStringLiteral("A")));
  EXPECT_NE(Permission(true, QString()), Permission(false, QString()));
}

}  // namespace

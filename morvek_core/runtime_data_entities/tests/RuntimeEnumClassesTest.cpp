/*
 * Checks how two enum wrapper classes convert between number, value and name, and what they log on
 * the way. Listed numbers must pass silently; others must fall back and leave exactly one Critical
 * line. LogCapture objects collect the log, so each has to exist before the call it observes.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "PresenceStatus.h"
#include "VideoCodingFormat.h"

namespace {

struct Member {
  int number;
  const char *name;
};

// One capture spans the whole loop, so a log line from a single member is enough to fail the final
// check.
template <typename EnumClass>
void expectRoundTrip(const std::vector<Member> &members) {
  test_support::LogCapture capture;
  for (const Member &member : members) {
    SCOPED_TRACE(member.number);
    const EnumClass value = EnumClass::fromInt(member.number);
    EXPECT_EQ(value.toInt(), member.number);
    EXPECT_EQ(value.name(), QString::fromLatin1(member.name));
  }
  EXPECT_TRUE(capture.isEmpty());
}

TEST(PresenceStatusTest, MembersRoundTrip) {
  expectRoundTrip<PresenceStatus>({{0, "Undefined"},
                                   {1, "Offline"},
                                   {2, "Available"},
                                   {3, "Away"},
                                   {5, "BusyWorking"},
                                   {6, "Sleeping"},
                                   {7, "BusyMeeting"}});
}

TEST(PresenceStatusTest, OtherNumbersGiveUndefinedWithOneLine) {
  // 4 is a gap between Away (3) and BusyWorking (5). 255 must be logged as 255, not as the -1 that
  // narrowing to a signed 8-bit number would give.
  for (int number : {4, 8, -1, 255}) {
    SCOPED_TRACE(number);
    // A new capture per pass keeps the lines of earlier numbers out of the count.
    test_support::LogCapture capture;
    EXPECT_EQ(PresenceStatus::fromInt(number), PresenceStatus::Undefined);
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Unexpected intValue: %1").arg(number)});
  }
}

// The cast bypasses fromInt() and its fallback, so name() itself meets a number without a name.
TEST(PresenceStatusTest, NameOfUnlistedNumberIsDecimalWithOneLine) {
  test_support::LogCapture capture;
  EXPECT_EQ(PresenceStatus(static_cast<PresenceStatus::Value>(4)).name(), "4");
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"Unhandled case: 4"});
}

TEST(VideoCodingFormatTest, MembersRoundTrip) {
  expectRoundTrip<VideoCodingFormat>(
      {{0, "Undefined"}, {1, "H264"}, {2, "H265"}, {3, "VP9"}, {4, "AV1"}});
}

TEST(VideoCodingFormatTest, OtherNumbersGiveUndefinedWithOneLine) {
  test_support::LogCapture capture;
  EXPECT_EQ(VideoCodingFormat::fromInt(5), VideoCodingFormat::Undefined);
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"Unexpected intValue: 5"});
}

TEST(VideoCodingFormatTest, NameOfUnlistedNumberIsDecimalWithOneLine) {
  test_support::LogCapture capture;
  // The enum's underlying type is qint8, so -3 is a valid value of it although no member has that
  // number.
  EXPECT_EQ(VideoCodingFormat(static_cast<VideoCodingFormat::Value>(-3)).name(), "-3");
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"Unhandled case: -3"});
}

}  // namespace

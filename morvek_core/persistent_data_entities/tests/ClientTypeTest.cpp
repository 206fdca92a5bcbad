/*
 * Checks that codes 0 to 6 convert to a ClientType and back silently, that only 4 and 5 count as
 * mobile, and that other codes become Unknown with one Critical line.
 */
#include <gtest/gtest.h>

#include "ClientType.h"
#include "LogCapture.h"

namespace {

TEST(ClientTypeTest, MembersRoundTripAndOnlyPhonesAreMobile) {
  struct Case {
    int code;
    const char *name;
    bool isMobile;
  };
  const Case cases[] = {{0, "Unknown", false},      {1, "Windows", false}, {2, "MacOS", false},
                        {3, "LinuxDesktop", false}, {4, "Android", true},  {5, "iOS", true},
                        {6, "Web", false}};
  test_support::LogCapture capture;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    const ClientType type = ClientType::fromInt(c.code);
    EXPECT_EQ(type.toInt(), c.code);
    EXPECT_EQ(type.name(), c.name);
    EXPECT_EQ(type.isMobile(), c.isMobile);
  }
  EXPECT_TRUE(capture.isEmpty());
}

TEST(ClientTypeTest, OtherCodesGiveUnknownWithOneLine) {
  // 7 is the first code past the listed ones. The capture is renewed per code, so lines cannot add
  // up.
  for (int code : {7, -1, 255}) {
    SCOPED_TRACE(code);
    test_support::LogCapture capture;
    EXPECT_EQ(ClientType::fromInt(code), ClientType::Unknown);
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Unexpected intValue: %1").arg(code)});
  }
}

}  // namespace

/*
 * Checks the statistician through the exact text it logs. Durations are mostly given to account()
 * directly, and dump() is called by hand, so no test has to wait for real time to pass. Log
 * capture starts right before the call under test, which keeps other output out of the compared
 * lists.
 */
#include <gmock/gmock.h>

#include "LogCapture.h"
#include "NetworkMessageStatistician.h"

using client_server_protocol::NetworkMessageType;

namespace {

TEST(NetworkMessageStatisticianTest, WarnsFromFiftyOneMillisecondsOn) {
  struct Case {
    qint64 nanos;
    QStringList warnings;
  };
  // One nanosecond below the limit, the limit itself, and a value whose fraction is cut off:
  // 123456789 ns is reported as 123.
  const Case cases[] = {
      {50999999, {}},
      {51000000, {"51 milliseconds by processing: \"LoginRequest\""}},
      {123456789, {"123 milliseconds by processing: \"LoginRequest\""}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.nanos);
    NetworkMessageStatistician statistician(nullptr);
    test_support::LogCapture log;
    statistician.account(NetworkMessageType::LoginRequest, c.nanos);
    EXPECT_EQ(log.texts(QtWarningMsg), c.warnings);
  }
}

TEST(NetworkMessageStatisticianTest, DumpListsTheWindowLargestTotalFirstAndForgetsIt) {
  NetworkMessageStatistician statistician(nullptr);
  statistician.setObjectName(QStringLiteral("[TCP] NetworkMessageStatistician"));
  // The sum is 12999999 ns, shown as 12: cut off, not rounded.
  for (qint64 nanos : {4000000, 4000000, 4999999}) {
    statistician.account(NetworkMessageType::HandshakeRequest, nanos);
  }
  // Two messages with 40 ms go ahead of three with 12 ms, so the order follows total time, not
  // count.
  statistician.account(NetworkMessageType::LoginRequest, 20000000);
  statistician.account(NetworkMessageType::LoginRequest, 20000000);
  {
    test_support::LogCapture log;
    statistician.dump();
    EXPECT_EQ(log.texts(QtDebugMsg),
              QStringList{"\"[TCP] NetworkMessageStatistician[LoginRequest:2:40, "
                          "HandshakeRequest:3:12]\""});
  }
  // A duration of zero still counts as a message, and the count of 1 shows that the three earlier
  // ones are gone.
  statistician.account(NetworkMessageType::HandshakeRequest, 0);
  {
    test_support::LogCapture log;
    statistician.dump();
    EXPECT_EQ(log.texts(QtDebugMsg),
              QStringList{"\"[TCP] NetworkMessageStatistician[HandshakeRequest:1:0]\""});
  }
  // An empty window is still logged, with nothing between the brackets.
  test_support::LogCapture log;
  statistician.dump();
  EXPECT_EQ(log.texts(QtDebugMsg), QStringList{"\"[TCP] NetworkMessageStatistician[]\""});
}

TEST(NetworkMessageStatisticianTest, UnstartedTimerAccountsNothingTimed) {
  NetworkMessageStatistician statistician(nullptr);
  statistician.setObjectName(QStringLiteral("[UDP] NetworkMessageStatistician"));
  // With no start before it, the message is counted with a time of 0.
  statistician.onProcessingFinished(NetworkMessageType::UdpPingRequest);
  test_support::LogCapture log;
  statistician.dump();
  EXPECT_EQ(log.texts(QtDebugMsg),
            QStringList{"\"[UDP] NetworkMessageStatistician[UdpPingRequest:1:0]\""});
}

}  // namespace

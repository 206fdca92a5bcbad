/*
 * Drives the limiter with a hand-set clock, so that time moves when the test says so, and reads
 * what really reached the log from LogCapture. One sender floods, a second sends little, and the
 * texts after each step show that windows and left-out counts are kept per sender address.
 */
#include <gmock/gmock.h>

#include <QHostAddress>

#include "LogCapture.h"
#include "MonotonicClock.h"
#include "impl/SenderLogLimiter.h"

using test_support::LogCapture;
using udp_datagram_processor_impl::SenderLogLimiter;

namespace {

constexpr const char *kUnknown = "UdpConnection not found by userSessionIdHash";

TEST(SenderLogLimiterTest, OneLinePerSenderAndWindowThenTheCountOfTheRest) {
  FixedMonotonicClock clock(1000000);
  const QHostAddress flooder(QStringLiteral("127.0.0.1"));
  const QHostAddress other(QStringLiteral("127.0.0.2"));
  SenderLogLimiter limiter;
  LogCapture log;
  for (int i = 0; i < 1000; ++i) {
    limiter.log(QtWarningMsg, flooder, kUnknown);
  }
  limiter.log(QtWarningMsg, other, kUnknown);
  EXPECT_EQ(log.texts(QtWarningMsg), QStringList({kUnknown, kUnknown}));

  // 1 of the 1000 lines was printed and 999 were held back. This one, a millisecond before the
  // window ends, is the 1000th held back, which gives the "1000 more" expected below.
  log.clear();
  clock.set(1000000 + SenderLogLimiter::kWindowMillis - 1);
  limiter.log(QtWarningMsg, flooder, kUnknown);
  EXPECT_TRUE(log.isEmpty());

  clock.set(1000000 + SenderLogLimiter::kWindowMillis);
  limiter.log(QtWarningMsg, flooder, kUnknown);
  limiter.log(QtWarningMsg, other, kUnknown);
  EXPECT_EQ(log.texts(QtWarningMsg),
            QStringList({QStringLiteral("%1 (1000 more from 127.0.0.1 left out)").arg(kUnknown),
                         kUnknown}));

  // A window that started after a quiet one carries no count; the severity is the caller's.
  log.clear();
  clock.set(1000000 + 3 * SenderLogLimiter::kWindowMillis);
  limiter.log(QtCriticalMsg, flooder, "Invalid crypt key size.");
  EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Invalid crypt key size."});
}

}  // namespace

#include <QThread>
#include <QTimer>
#include <gmock/gmock.h>

#include "EventLoopFreezeLogger.h"
#include "LogCapture.h"

namespace {

class EventLoopFreezeLoggerTest : public testing::Test {
 protected:
  void SetUp() override {
    m_previousThreadName = QThread::currentThread()->objectName();
    QThread::currentThread()->setObjectName(QStringLiteral("MainThread"));
  }
  void TearDown() override { QThread::currentThread()->setObjectName(m_previousThreadName); }

  // Moves the injected clock and delivers one timer tick the way the event loop would.
  void tickAt(EventLoopFreezeLogger &logger, qint64 time) {
    m_now = time;
    QTimer *timer = logger.findChild<QTimer *>();
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
  }

  qint64 m_now = 1000000;
  EventLoopFreezeLogger::Clock m_clock = [this] { return m_now; };
  QString m_previousThreadName;
};

TEST_F(EventLoopFreezeLoggerTest, StartsAPreciseRepeatingTimerOf100Ms) {
  EventLoopFreezeLogger logger(m_clock, nullptr);
  QTimer *timer = logger.findChild<QTimer *>();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  EXPECT_FALSE(timer->isSingleShot());
  EXPECT_EQ(timer->interval(), 100);
  EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
}

TEST_F(EventLoopFreezeLoggerTest, WarnsOncePerFreezeWithItsLateness) {
  test_support::LogCapture capture;
  EventLoopFreezeLogger logger(m_clock, nullptr);
  tickAt(logger, 1000100);  // on time
  tickAt(logger, 1000300);  // 100 ms late: still silent
  EXPECT_TRUE(capture.isEmpty());

  tickAt(logger, 1000650);  // the loop was blocked for 350 ms
  tickAt(logger, 1000750);
  tickAt(logger, 1000951);  // 201 ms gap: 101 ms late
  EXPECT_EQ(capture.texts(QtWarningMsg),
            QStringList({QStringLiteral("Freeze for 250 millis in \"MainThread\""),
                         QStringLiteral("Freeze for 101 millis in \"MainThread\"")}));
}

TEST_F(EventLoopFreezeLoggerTest, ClockSetBackIsSilentAndAJumpForwardIsOneReport) {
  test_support::LogCapture capture;
  EventLoopFreezeLogger logger(m_clock, nullptr);
  tickAt(logger, 990000);
  EXPECT_TRUE(capture.isEmpty());
  tickAt(logger, 995000);
  tickAt(logger, 995100);
  EXPECT_EQ(capture.texts(QtWarningMsg),
            QStringList({QStringLiteral("Freeze for 4900 millis in \"MainThread\"")}));
}

}  // namespace

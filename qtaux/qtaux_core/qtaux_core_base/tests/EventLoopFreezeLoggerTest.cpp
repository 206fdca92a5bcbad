#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <gmock/gmock.h>

#include "EventLoopFreezeLogger.h"
#include "LogCapture.h"
#include "MonotonicClock.h"
#include "UtcClock.h"

namespace {

constexpr qint64 kWallStart = 1700000000000;
constexpr qint64 kTwoHours = 2 * 3600 * 1000;

class EventLoopFreezeLoggerTest : public testing::Test {
 protected:
  void SetUp() override {
    m_previousThreadName = QThread::currentThread()->objectName();
    QThread::currentThread()->setObjectName(QStringLiteral("MainThread"));
  }
  void TearDown() override { QThread::currentThread()->setObjectName(m_previousThreadName); }

  // Moves the monotonic clock and delivers one timer tick the way the event loop would.
  void tickAt(EventLoopFreezeLogger &logger, qint64 time) {
    m_monotonic.set(time);
    QTimer *timer = logger.findChild<QTimer *>();
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
  }

  FixedMonotonicClock m_monotonic{1000000};
  FixedUtcClock m_wall{kWallStart};
  QString m_previousThreadName;
};

TEST_F(EventLoopFreezeLoggerTest, StartsAPreciseRepeatingTimerOf100Ms) {
  EventLoopFreezeLogger logger(nullptr);
  QTimer *timer = logger.findChild<QTimer *>();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  EXPECT_FALSE(timer->isSingleShot());
  EXPECT_EQ(timer->interval(), 100);
  EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
}

TEST_F(EventLoopFreezeLoggerTest, WarnsOncePerFreezeWithItsLateness) {
  test_support::LogCapture capture;
  EventLoopFreezeLogger logger(nullptr);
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

// Ticks on time while the wall clock is stepped: none of the steps is a freeze, and a real
// stall after them is still measured on its own.
TEST_F(EventLoopFreezeLoggerTest, AWallClockStepIsNoFreeze) {
  struct Step {
    const char *name;
    qint64 wallOffset;
  };
  const Step steps[] = {
      {"two hours forward", kTwoHours},
      {"back to the start", 0},
      {"two hours back", -kTwoHours},
      {"201 ms forward", 201},
  };
  test_support::LogCapture capture;
  EventLoopFreezeLogger logger(nullptr);
  qint64 monotonic = 1000000;
  for (const Step &step : steps) {
    SCOPED_TRACE(step.name);
    m_wall.set(kWallStart + step.wallOffset);
    monotonic += 100;
    tickAt(logger, monotonic);
    EXPECT_TRUE(capture.isEmpty()) << capture.texts(QtWarningMsg).join(u'\n').toStdString();
  }
  tickAt(logger, monotonic + 400);
  EXPECT_EQ(capture.texts(QtWarningMsg),
            QStringList({QStringLiteral("Freeze for 300 millis in \"MainThread\"")}));
}

// Work done between the logger's construction and the loop's first turn (a key made on a first
// start) is no freeze, whether the first turn brings the posted start first or an overdue tick;
// a stall after it still is.
TEST_F(EventLoopFreezeLoggerTest, CountsFromTheLoopsFirstTurn) {
  for (const bool startIsDeliveredFirst : {true, false}) {
    SCOPED_TRACE(startIsDeliveredFirst ? "posted start first" : "overdue tick first");
    test_support::LogCapture capture;
    m_monotonic.set(1000000);
    EventLoopFreezeLogger logger(nullptr);
    m_monotonic.set(1004500);
    if (startIsDeliveredFirst) {
      QCoreApplication::sendPostedEvents(&logger);
    } else {
      tickAt(logger, 1004500);
    }
    tickAt(logger, 1004600);
    EXPECT_TRUE(capture.isEmpty()) << capture.texts(QtWarningMsg).join(u'\n').toStdString();
    tickAt(logger, 1004950);
    EXPECT_EQ(capture.texts(QtWarningMsg),
              QStringList({QStringLiteral("Freeze for 250 millis in \"MainThread\"")}));
  }
}

}  // namespace

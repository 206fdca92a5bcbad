#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

#include "GreenTimer.h"
#include "MemoryInUse.h"
#include "impl/GreenTimerContext.h"

using green_timer_impl::GreenTimerContext;

namespace {

// Drives the main thread's timers with a hand-set clock and explicit ticks; the real 50 ms
// QTimer never gets to run because the tests do not spin the event loop.
class GreenTimerTest : public testing::Test {
 protected:
  void SetUp() override {
    m_context = GreenTimerContext::instance();
    m_context->setClock([this] { return m_now; });
  }
  void TearDown() override {
    m_context->setClock({});
    EXPECT_EQ(m_context->scheduledCount(), 0);
  }

  void tickAt(qint64 now) {
    m_now = now;
    m_context->tick();
  }

  // A timer that appends its name to m_fired when it fires.
  std::unique_ptr<GreenTimer> makeTimer(const QString &name, bool singleShot = true) {
    auto timer = std::make_unique<GreenTimer>();
    timer->setSingleShot(singleShot);
    QObject::connect(timer.get(), &GreenTimer::timeout, [this, name] { m_fired.append(name); });
    return timer;
  }

  GreenTimerContext *m_context = nullptr;
  qint64 m_now = 1'000'000;
  QStringList m_fired;
};

TEST_F(GreenTimerTest, ThousandTimersShareOneUnderlyingTimer) {
  std::vector<std::unique_ptr<GreenTimer>> timers;
  int fired = 0;
  for (int i = 0; i < 1000; ++i) {
    timers.push_back(std::make_unique<GreenTimer>());
    QObject::connect(timers.back().get(), &GreenTimer::timeout, [&fired] { ++fired; });
    timers.back()->setSingleShot(true);
    timers.back()->start(100 + i);
  }
  EXPECT_EQ(m_context->scheduledCount(), 1000);

  QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
  ASSERT_NE(dispatcher, nullptr);
  EXPECT_EQ(m_context->findChildren<QTimer *>().size(), 1);
  EXPECT_TRUE(m_context->tickTimer()->isActive());
  // Set for the first due time, one tick late.
  EXPECT_EQ(m_context->tickTimer()->interval(), 100 - 25 + 50);
  EXPECT_EQ(dispatcher->registeredTimers(m_context->tickTimer()).size(), 1);
  for (const auto &timer : timers) {
    EXPECT_TRUE(dispatcher->registeredTimers(timer.get()).isEmpty());
  }

  tickAt(1'000'000 + 100 - 25 + 500);
  EXPECT_EQ(fired, 500);
  tickAt(1'000'000 + 100 - 25 + 1000);
  EXPECT_EQ(fired, 1000);
  EXPECT_EQ(m_context->scheduledCount(), 0);
}

// Timers that are restarted before they come due, as the ping time-outs of live connections
// are, never wake the thread; the wake follows the earliest timer and stops with the last.
TEST_F(GreenTimerTest, TheThreadIsWokenOnlyWhenATimerComesDue) {
  QTimer *tickTimer = m_context->tickTimer();
  EXPECT_FALSE(tickTimer->isActive());
  auto ping = makeTimer("ping");
  ping->start(45000);
  EXPECT_TRUE(tickTimer->isSingleShot());
  EXPECT_EQ(tickTimer->interval(), 45000 - 25 + 50);
  m_now += 30000;
  ping->start(45000);  // later than the wake: the QTimer is left alone
  EXPECT_EQ(tickTimer->interval(), 45000 - 25 + 50);
  tickAt(m_now - 30000 + 45000 + 25);  // the early wake finds nothing due and moves on
  EXPECT_TRUE(m_fired.isEmpty());
  EXPECT_EQ(tickTimer->interval(), 30000);

  auto soon = makeTimer("soon");
  soon->start(100);  // earlier: brings the wake forward
  EXPECT_EQ(tickTimer->interval(), 100 - 25 + 50);
  tickAt(m_now + 125);
  EXPECT_EQ(m_fired, QStringList{"soon"});
  EXPECT_TRUE(tickTimer->isActive());
  ping->stop();
  tickAt(m_now + 30000);
  EXPECT_FALSE(tickTimer->isActive());
}

TEST_F(GreenTimerTest, FiresAtTheFirstTickPastDueTime) {
  auto timer = makeTimer("a");
  timer->start(100);
  EXPECT_TRUE(timer->isActive());
  tickAt(1'000'075);  // due 1'000'075 is not strictly before now
  EXPECT_TRUE(m_fired.isEmpty());
  tickAt(1'000'076);
  EXPECT_EQ(m_fired, QStringList{"a"});
  EXPECT_FALSE(timer->isActive());

  // An interval of 0 or below fires at the next tick.
  for (qint64 interval : {0, -1000}) {
    m_fired.clear();
    timer->start(interval);
    tickAt(m_now);
    EXPECT_EQ(m_fired, QStringList{"a"});
  }

  // A huge interval never comes due instead of wrapping round to "at once".
  m_fired.clear();
  timer->start(std::numeric_limits<qint64>::max());
  tickAt(std::numeric_limits<qint64>::max() - 1);
  EXPECT_TRUE(m_fired.isEmpty());
  timer->stop();
}

TEST_F(GreenTimerTest, EqualDueTimesFireInReverseSchedulingOrder) {
  auto a = makeTimer("a");
  auto b = makeTimer("b");
  auto c = makeTimer("c");
  auto early = makeTimer("early");
  a->start(200);
  b->start(200);
  m_now += 10;
  early->start(100);
  c->start(190);  // same due time as a and b, scheduled last
  a->start(200 - 10);  // rescheduled: now the most recent at that due time
  tickAt(m_now + 1000);
  EXPECT_EQ(m_fired, (QStringList{"early", "a", "c", "b"}));
}

TEST_F(GreenTimerTest, HandlersOfOneTick) {
  auto first = makeTimer("first");
  auto destroyed = makeTimer("destroyed");
  auto stoppedSingle = makeTimer("stoppedSingle");
  auto stoppedPeriodic = makeTimer("stoppedPeriodic", false);
  auto startedNow = makeTimer("startedNow");
  stoppedPeriodic->setInterval(100);
  // Scheduled last, so it fires first among the equal due times.
  for (GreenTimer *timer : {stoppedPeriodic.get(), stoppedSingle.get(), destroyed.get()}) {
    timer->start(50);
  }
  first->start(10);
  QObject::connect(first.get(), &GreenTimer::timeout, [&] {
    destroyed.reset();
    stoppedSingle->stop();
    stoppedPeriodic->stop();
    startedNow->start(0);
  });

  tickAt(m_now + 50);
  EXPECT_EQ(m_fired, (QStringList{"first", "stoppedSingle", "stoppedPeriodic"}));
  // The periodic one was scheduled again by its own firing; the one started from a handler
  // waits for the next tick.
  EXPECT_TRUE(stoppedPeriodic->isActive());
  EXPECT_FALSE(stoppedSingle->isActive());
  EXPECT_TRUE(startedNow->isActive());

  m_fired.clear();
  tickAt(m_now + 1);
  EXPECT_EQ(m_fired, QStringList{"startedNow"});
  stoppedPeriodic->stop();
}

TEST_F(GreenTimerTest, PeriodicTimerActiveInItsHandlerAndStoppable) {
  auto periodic = makeTimer("periodic", false);
  auto single = makeTimer("single");
  bool periodicActiveInHandler = false;
  bool singleActiveInHandler = true;
  QObject::connect(periodic.get(), &GreenTimer::timeout, [&] {
    periodicActiveInHandler = periodic->isActive();
    periodic->stop();
  });
  QObject::connect(single.get(), &GreenTimer::timeout,
                   [&] { singleActiveInHandler = single->isActive(); });
  periodic->start(100);
  single->start(100);
  tickAt(m_now + 100);
  EXPECT_TRUE(periodicActiveInHandler);
  EXPECT_FALSE(singleActiveInHandler);
  EXPECT_FALSE(periodic->isActive());
  tickAt(m_now + 10'000);
  EXPECT_EQ(m_fired, (QStringList{"single", "periodic"}));
}

TEST_F(GreenTimerTest, RestartAndIntervalChanges) {
  // Starting an active timer again replaces its schedule: one firing, at the new time.
  auto restarted = makeTimer("restarted");
  restarted->start(100);
  restarted->start(1000);
  tickAt(m_now + 500);
  EXPECT_TRUE(m_fired.isEmpty());
  tickAt(m_now + 501);
  tickAt(m_now + 10'000);
  EXPECT_EQ(m_fired, QStringList{"restarted"});

  // A new interval waits for the next scheduling: old interval first, then the new one.
  m_fired.clear();
  auto periodic = makeTimer("periodic", false);
  const qint64 start = m_now;
  periodic->start(100);
  periodic->setInterval(1000);
  tickAt(start + 76);
  EXPECT_EQ(m_fired.size(), 1);
  tickAt(start + 76 + 975);
  EXPECT_EQ(m_fired.size(), 1);
  tickAt(start + 76 + 976);
  EXPECT_EQ(m_fired.size(), 2);
  periodic->stop();
  EXPECT_FALSE(periodic->isActive());
  tickAt(m_now + 10'000);
  EXPECT_EQ(m_fired.size(), 2);
}

TEST_F(GreenTimerTest, DestroyedTimerLeavesTheSchedule) {
  {
    GreenTimer timer;
    timer.start(100);
    EXPECT_EQ(m_context->scheduledCount(), 1);
  }
  EXPECT_EQ(m_context->scheduledCount(), 0);
  tickAt(m_now + 10'000);
}

// A hash never shrinks by itself: a crowd of timers that came and went would leave its table.
TEST_F(GreenTimerTest, TheScheduleGivesBackTheRoomOfACrowdAndKeepsItsTimers) {
  constexpr int kCrowd = 20000;
  auto staying = makeTimer("staying");
  {
    std::vector<std::unique_ptr<GreenTimer>> crowd;
    for (int i = 0; i < kCrowd; ++i) {
      crowd.push_back(makeTimer("crowd"));
      crowd.back()->start(100);
    }
    staying->start(200);
  }
  EXPECT_EQ(m_context->scheduledCount(), 1);

  const qint64 before = test_support::memoryInUse();
  GreenTimer::releaseSpareCapacity();
  const qint64 freed = before - test_support::memoryInUse();
  // An entry of the index takes two words.
  EXPECT_GT(freed, qint64(kCrowd) * 16) << freed;

  EXPECT_TRUE(staying->isActive());
  tickAt(m_now + 150);
  EXPECT_TRUE(m_fired.isEmpty());
  tickAt(m_now + 100);
  EXPECT_EQ(m_fired, QStringList{"staying"});
}

TEST(GreenTimerThreadTest, EachThreadHasItsOwnContextUntilItEnds) {
  GreenTimerContext *mainContext = GreenTimerContext::instance();
  std::atomic<GreenTimerContext *> threadContext = nullptr;
  std::atomic<bool> contextDestroyed = false;
  std::unique_ptr<QThread> thread(QThread::create([&] {
    GreenTimerContext *context = GreenTimerContext::instance();
    threadContext = context;
    QObject::connect(context, &QObject::destroyed, [&] { contextDestroyed = true; });
    GreenTimer timer;
    timer.start(100);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(context->scheduledCount(), 1);
  }));
  thread->start();
  ASSERT_TRUE(thread->wait());
  EXPECT_NE(threadContext.load(), nullptr);
  EXPECT_NE(threadContext.load(), mainContext);
  EXPECT_TRUE(contextDestroyed);
  EXPECT_EQ(GreenTimerContext::instance(), mainContext);
}

}  // namespace

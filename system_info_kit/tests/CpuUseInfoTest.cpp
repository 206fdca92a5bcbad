#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

#include "CpuUseInfoMonitor.h"
#include "LogCapture.h"
#include "SystemInfoTestUtil.h"
#include "impl/CpuUseInfoWorker.h"
#include "impl/ProcessTimes.h"

namespace {

using system_info_kit_impl::CpuUseInfoWorker;
using system_info_kit_impl::MachineTimes;
using system_info_kit_impl::TaskTimes;

TEST(CpuUseInfoTest, FirstSampleArrivesAndLiesWithinPercentRange) {
  std::unique_ptr<CpuUseInfoMonitor> monitor(createCpuUseInfoMonitor(nullptr));
  EXPECT_TRUE(monitor->cpuUseInfo().m_isNull);
  int changes = 0;
  QObject::connect(monitor.get(), &CpuUseInfoMonitor::changed, [&changes] { ++changes; });
  ASSERT_TRUE(processEventsUntil([&] { return changes > 0; }));

  const CpuUseInfo &info = monitor->cpuUseInfo();
  EXPECT_FALSE(info.m_isNull);
  for (double percent : {info.m_systemCpuUsePercent, info.m_processCpuUsePercent,
                         info.m_mainThreadCpuUsePercent}) {
    EXPECT_GE(percent, 0.0);
    EXPECT_LE(percent, 100.0);
  }
}

TEST(CpuUseInfoTest, LastMonitorGoingAwayWakesAndJoinsTheThread) {
  test_support::LogCapture capture;
  CpuUseInfoWorker *worker = CpuUseInfoWorker::instance();
  // Monitors of earlier tests are gone; their queued stop runs here.
  ASSERT_TRUE(processEventsUntil([&] { return !worker->isRunning(); }));
  // A stop that waited for the end of the interval would hang here.
  worker->setSampleInterval(24 * 3600 * 1000);

  QPointer<CpuUseInfoMonitor> first = createCpuUseInfoMonitor(nullptr);
  QPointer<CpuUseInfoMonitor> second = createCpuUseInfoMonitor(nullptr);
  EXPECT_TRUE(worker->isRunning());
  ASSERT_TRUE(processEventsUntil([&] { return !first->cpuUseInfo().m_isNull; }));

  delete first;
  QCoreApplication::processEvents();
  EXPECT_TRUE(worker->isRunning());

  delete second;
  ASSERT_TRUE(processEventsUntil([&] { return !worker->isRunning(); }));
  EXPECT_TRUE(worker->isFinished());

  // A new monitor starts the same worker again.
  std::unique_ptr<CpuUseInfoMonitor> again(createCpuUseInfoMonitor(nullptr));
  EXPECT_TRUE(worker->isRunning());
  again.reset();
  ASSERT_TRUE(processEventsUntil([&] { return !worker->isRunning(); }));
  worker->setSampleInterval(1000);
  EXPECT_TRUE(capture.texts(QtCriticalMsg).isEmpty());
}

TEST(CpuUseInfoTest, SharesOfMachineAndProcessTime) {
  const struct {
    MachineTimes machine;  // idle, kernel (with idle), user
    TaskTimes process;     // kernel, user
    TaskTimes thread;
    double system, process_, mainThread;
  } cases[] = {
      {{600, 800, 200}, {50, 50}, {25, 0}, 40.0, 10.0, 25.0},
      {{0, 0, 0}, {0, 0}, {0, 0}, 0.0, 0.0, 0.0},           // no machine time passed
      {{900, 900, 100}, {0, 0}, {0, 0}, 10.0, 0.0, 0.0},    // the process used nothing
      {{1000, 1000, 0}, {0, 0}, {0, 0}, 0.0, 0.0, 0.0},     // all idle
      {{0, 10, 10}, {15, 15}, {40, 0}, 100.0, 100.0, 100.0},  // coarse counters are capped
  };
  for (const auto &c : cases) {
    const CpuUseInfo info = CpuUseInfoWorker::computeShares(c.machine, c.process, c.thread);
    EXPECT_FALSE(info.m_isNull);
    EXPECT_DOUBLE_EQ(info.m_systemCpuUsePercent, c.system);
    EXPECT_DOUBLE_EQ(info.m_processCpuUsePercent, c.process_);
    EXPECT_DOUBLE_EQ(info.m_mainThreadCpuUsePercent, c.mainThread);
  }
}

TEST(CpuUseInfoTest, ParsesProcLines) {
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  const quint64 unit = 10000000ull / quint64(ticksPerSecond);

  const std::optional<MachineTimes> machine = system_info_kit_impl::parseMachineTimes(
      "cpu  10 2 30 400 5 6 7 8 9 1\ncpu0 1 1 1 1 1 1 1 1 1 1\n");
  ASSERT_TRUE(machine);
  EXPECT_EQ(machine->m_user, 12 * unit);
  EXPECT_EQ(machine->m_idle, 405 * unit);
  EXPECT_EQ(machine->m_kernel, (30 + 405 + 6 + 7 + 8) * unit);
  EXPECT_FALSE(system_info_kit_impl::parseMachineTimes(""));
  EXPECT_FALSE(system_info_kit_impl::parseMachineTimes("cpu 1 2 x 4 5 6 7 8\n"));

  // A command name holding blanks and parentheses.
  const std::optional<TaskTimes> task = system_info_kit_impl::parseTaskTimes(
      "4242 (a (b) c) S 1 4242 4242 0 -1 4194304 100 0 0 0 321 123 0 0 20 0 1 0 99 0 0");
  ASSERT_TRUE(task);
  EXPECT_EQ(task->m_user, 321 * unit);
  EXPECT_EQ(task->m_kernel, 123 * unit);
  EXPECT_FALSE(system_info_kit_impl::parseTaskTimes("4242 (short) S 1 2"));
}

}  // namespace

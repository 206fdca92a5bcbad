/*
 * Turns the running time counters in /proc into percentages and emits one result per sample. Each
 * fetch subtracts the previous readings from the current ones and hands the differences to
 * computeShares, so a sample covers the time since the last successful fetch. Monitors trigger
 * updateRunState when they come and go, and the signal's connections decide whether the thread
 * runs.
 */
#include "impl/CpuUseInfoWorker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaMethod>

#include <algorithm>

#include <unistd.h>

namespace system_info_kit_impl {

namespace {

// The whole must not be zero; computeShares checks that before each call.
double percentOf(quint64 part, quint64 whole) {
  // Counters come from differently grained sources; keep the share within 0 to 100.
  return std::clamp(double(part) / double(whole) * 100.0, 0.0, 100.0);
}

// Later readings can come out lower when a tick moves between counters; such a delta is 0.
quint64 delta(quint64 now, quint64 previous) { return now > previous ? now - previous : 0; }

// qAddPostRoutine takes a plain function without arguments, hence this wrapper around stop().
void stopCpuWorker() { CpuUseInfoWorker::instance()->stop(); }

}  // namespace

CpuUseInfoWorker *CpuUseInfoWorker::instance() {
  static CpuUseInfoWorker *const worker = [] {
    static CpuUseInfoWorker instance;
    // The thread must not outlive the application object whose loop delivers its samples.
    qAddPostRoutine(stopCpuWorker);
    return &instance;
  }();
  return worker;
}

CpuUseInfoWorker::CpuUseInfoWorker() : SamplingThread(nullptr) {
  qRegisterMetaType<CpuUseInfo>("CpuUseInfo");
}

// Stops while the sampleOnce override and the previous readings still exist; by the time the base
// destructor runs they are gone.
CpuUseInfoWorker::~CpuUseInfoWorker() { stop(); }

void CpuUseInfoWorker::updateRunState() {
  const bool hasReceivers =
      isSignalConnected(QMetaMethod::fromSignal(&CpuUseInfoWorker::cpuUseInfoChanged));
  if (hasReceivers && !isRunning()) {
    start(QThread::LowestPriority);
  } else if (!hasReceivers && isRunning()) {
    stop();
  }
}

// A failed fetch is emitted too, as a null sample, so monitors do not keep showing an old figure.
void CpuUseInfoWorker::sampleOnce() { emit cpuUseInfoChanged(fetch()); }

CpuUseInfo CpuUseInfoWorker::fetch() {
  // The main thread is the thread group leader, whose id is the process id.
  static const QString mainThreadStatPath =
      QStringLiteral("/proc/self/task/%1/stat").arg(qint64(getpid()));

  const std::optional<MachineTimes> machine =
      parseMachineTimes(readProcFile(QStringLiteral("/proc/stat")));
  if (!machine) {
    qCritical() << "Error on reading /proc/stat";
    return {};
  }
  const std::optional<TaskTimes> process =
      parseTaskTimes(readProcFile(QStringLiteral("/proc/self/stat")));
  if (!process) {
    qCritical() << "Error on reading /proc/self/stat";
    return {};
  }
  const std::optional<TaskTimes> mainThread = parseTaskTimes(readProcFile(mainThreadStatPath));
  if (!mainThread) {
    qCritical() << "Error on reading" << mainThreadStatPath;
    return {};
  }

  const MachineTimes machineDelta{delta(machine->m_idle, m_previousMachine.m_idle),
                                  delta(machine->m_kernel, m_previousMachine.m_kernel),
                                  delta(machine->m_user, m_previousMachine.m_user)};
  const TaskTimes processDelta{delta(process->m_kernel, m_previousProcess.m_kernel),
                               delta(process->m_user, m_previousProcess.m_user)};
  const TaskTimes threadDelta{delta(mainThread->m_kernel, m_previousMainThread.m_kernel),
                              delta(mainThread->m_user, m_previousMainThread.m_user)};
  // Replaced only after all three reads succeeded. A failed fetch leaves them as they were, so
  // they stay in step and the next sample spans the gap.
  m_previousMachine = *machine;
  m_previousProcess = *process;
  m_previousMainThread = *mainThread;
  return computeShares(machineDelta, processDelta, threadDelta);
}

// With idle 60, kernel 80 and user 20 the machine total is 100 and system use 40%. A process delta
// of 25 is then 25%, and a main-thread delta of 5 is 20% of the process. A zero total gives 0
// instead of a division by zero.
CpuUseInfo CpuUseInfoWorker::computeShares(const MachineTimes &machineDelta,
                                           const TaskTimes &processDelta,
                                           const TaskTimes &threadDelta) {
  // Kernel time already contains the idle time, so idle must not be added again.
  const quint64 machine = machineDelta.m_kernel + machineDelta.m_user;
  const double system =
      machine > 0 ? 100.0 - percentOf(std::min(machineDelta.m_idle, machine), machine) : 0.0;
  const quint64 processTime = processDelta.m_kernel + processDelta.m_user;
  const double process = processTime > 0 && machine > 0 ? percentOf(processTime, machine) : 0.0;
  const quint64 threadTime = threadDelta.m_kernel + threadDelta.m_user;
  const double mainThread =
      threadTime > 0 && processTime > 0 ? percentOf(threadTime, processTime) : 0.0;
  return CpuUseInfo(system, process, mainThread);
}

}  // namespace system_info_kit_impl

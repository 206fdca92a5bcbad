#pragma once

#include "CpuUseInfo.h"
#include "impl/ProcessTimes.h"
#include "impl/SamplingThread.h"

namespace system_info_kit_impl {

// The one processor sampler of the process. Its previous readings survive stops and
// restarts, so the first sample after a pause averages over the pause.
class CpuUseInfoWorker : public SamplingThread {
  Q_OBJECT

 public:
  // Created on first use in the calling thread; lives until the process ends.
  static CpuUseInfoWorker *instance();
  ~CpuUseInfoWorker() override;

  // Starts the thread while a receiver is connected to cpuUseInfoChanged, stops it otherwise.
  void updateRunState();

  // One sample against the previous readings, which it then replaces; on the sampling thread.
  CpuUseInfo fetch();

  // The share computation, apart from where the readings come from.
  static CpuUseInfo computeShares(const MachineTimes &machineDelta, const TaskTimes &processDelta,
                                  const TaskTimes &threadDelta);

 signals:
  void cpuUseInfoChanged(const CpuUseInfo &cpuUseInfo);

 private:
  CpuUseInfoWorker();
  void sampleOnce() override;

  MachineTimes m_previousMachine;
  TaskTimes m_previousProcess;
  TaskTimes m_previousMainThread;
};

}  // namespace system_info_kit_impl

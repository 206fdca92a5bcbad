/*
 * Declares the monitor that keeps its own copy of the shared worker's latest sample and announces
 * each new one.
 */
#pragma once

#include "CpuUseInfoMonitor.h"

namespace system_info_kit_impl {

class CpuUseInfoMonitorImpl : public CpuUseInfoMonitor {
  Q_OBJECT

 public:
  explicit CpuUseInfoMonitorImpl(QObject *parent);

  const CpuUseInfo &cpuUseInfo() const override;

 private:
  void onCpuUseInfoChanged(const CpuUseInfo &cpuUseInfo);

  CpuUseInfo m_cpuUseInfo;
};

}  // namespace system_info_kit_impl

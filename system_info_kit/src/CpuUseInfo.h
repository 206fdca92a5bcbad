#pragma once

#include <QMetaType>

// One sample of processor use, in percent of the whole machine's processor time (the main
// thread's share is of the process's time). Null when no sample could be taken.
struct CpuUseInfo {
  CpuUseInfo() = default;
  CpuUseInfo(double systemCpuUsePercent, double processCpuUsePercent,
             double mainThreadCpuUsePercent)
      : m_isNull(false),
        m_systemCpuUsePercent(systemCpuUsePercent),
        m_processCpuUsePercent(processCpuUsePercent),
        m_mainThreadCpuUsePercent(mainThreadCpuUsePercent) {}

  bool operator==(const CpuUseInfo &other) const = default;

  bool m_isNull = true;
  double m_systemCpuUsePercent = 0;
  double m_processCpuUsePercent = 0;
  double m_mainThreadCpuUsePercent = 0;
};

Q_DECLARE_METATYPE(CpuUseInfo)

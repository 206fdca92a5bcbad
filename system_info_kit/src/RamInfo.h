#pragma once

#include <QtGlobal>

// Physical memory of the machine and the resident size of this process, in bytes.
struct RamInfo {
  RamInfo() = default;
  RamInfo(quint64 totalPhysicalBytes, quint64 availablePhysicalBytes,
          quint64 processWorkingSetBytes)
      : m_isNull(false),
        m_totalPhysicalBytes(totalPhysicalBytes),
        m_availablePhysicalBytes(availablePhysicalBytes),
        m_processWorkingSetBytes(processWorkingSetBytes) {}

  bool operator==(const RamInfo &other) const = default;

  bool m_isNull = true;
  quint64 m_totalPhysicalBytes = 0;
  quint64 m_availablePhysicalBytes = 0;
  quint64 m_processWorkingSetBytes = 0;
};

// Read now, on the calling thread; null (after a Critical line) when the figures cannot be read.
RamInfo fetchRamInfo();

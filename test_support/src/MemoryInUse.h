#pragma once

#include <QTimer>
#include <QtGlobal>

namespace test_support {

// Bytes the process holds: live heap under AddressSanitizer (whose quarantine of freed blocks
// would swamp the resident size), else the resident size (VmRSS).
qint64 memoryInUse();

// From construction on, samples memoryInUse on every few event-loop milliseconds and keeps the
// highest growth over the figure at construction.
class MemoryGrowth {
 public:
  MemoryGrowth();

  qint64 peak();

 private:
  qint64 m_baseline;
  qint64 m_peak;
  QTimer m_sampler;
};

}  // namespace test_support

/*
 * Reads the process's current memory figure and tracks its peak against a baseline. The timer
 * samples only while the event loop runs, so peak() takes one more sample itself and catches
 * growth still present after blocking work.
 */
#include "MemoryInUse.h"

#include <QFile>

#if defined(__SANITIZE_ADDRESS__)
// Part of the sanitizer runtime; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace test_support {

qint64 memoryInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return qint64(__sanitizer_get_current_allocated_bytes());
#else
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) {
    return 0;
  }
  for (const QByteArray &line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) {
      // The kernel gives the figure in kB: "VmRSS:  2048 kB" becomes 2097152 bytes.
      return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
  }
  return 0;
#endif
}

MemoryGrowth::MemoryGrowth() : m_baseline(memoryInUse()), m_peak(m_baseline) {
  QObject::connect(&m_sampler, &QTimer::timeout, [this] { m_peak = qMax(m_peak, memoryInUse()); });
  m_sampler.start(5);
}

qint64 MemoryGrowth::peak() {
  m_peak = qMax(m_peak, memoryInUse());
  return m_peak - m_baseline;
}

}  // namespace test_support

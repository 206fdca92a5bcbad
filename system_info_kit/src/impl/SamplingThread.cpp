#include "impl/SamplingThread.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>

#include "ExecutionMonitor.h"

namespace system_info_kit_impl {

SamplingThread::SamplingThread(QObject *parent) : QThread(parent) {}

SamplingThread::~SamplingThread() {
  // Derived destructors call stop() too, so that sampleOnce() never runs on a half-destroyed
  // object; this one only guards the QThread invariant.
  stop();
}

void SamplingThread::stop() {
  if (!isRunning()) {
    return;
  }
  requestInterruption();
  {
    QMutexLocker locker(&m_waitMutex);
    m_wakeUp.wakeAll();
  }
  wait();
}

void SamplingThread::setSampleInterval(int milliseconds) {
  m_sampleIntervalMs.store(milliseconds);
  QMutexLocker locker(&m_waitMutex);
  m_wakeUp.wakeAll();
}

int SamplingThread::sampleInterval() const { return m_sampleIntervalMs.load(); }

void SamplingThread::run() {
  ExecutionMonitor::execute([this] {
    while (!isInterruptionRequested()) {
      sampleOnce();
      if (!waitForNextSample()) {
        break;
      }
    }
  });
}

bool SamplingThread::waitForNextSample() {
  QElapsedTimer waited;
  waited.start();
  QMutexLocker locker(&m_waitMutex);
  // The flag is read under the mutex that stop() wakes under, so a stop is never missed.
  while (!isInterruptionRequested()) {
    // Read afresh after every wake-up, so a changed interval applies to this wait.
    const qint64 remaining = m_sampleIntervalMs.load() - waited.elapsed();
    if (remaining <= 0) {
      return true;
    }
    m_wakeUp.wait(&m_waitMutex, QDeadlineTimer(remaining));
  }
  return false;
}

}  // namespace system_info_kit_impl

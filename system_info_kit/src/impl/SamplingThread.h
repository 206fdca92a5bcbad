#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

namespace system_info_kit_impl {

// A thread that takes one sample per interval, under the execution monitor, until it is
// stopped. Stopping wakes the wait and joins the thread; it is never terminated, since a
// thread killed while it holds a lock (the logger's) would hang every later user of that lock.
class SamplingThread : public QThread {
  Q_OBJECT

 public:
  explicit SamplingThread(QObject *parent);
  ~SamplingThread() override;

  // Blocks until the thread has ended; returns at once when it is not running.
  void stop();

  // Time between the end of one sample and the start of the next; 1000 ms unless changed.
  void setSampleInterval(int milliseconds);
  int sampleInterval() const;

 protected:
  // Takes and emits one sample; checks isInterruptionRequested() during long work.
  virtual void sampleOnce() = 0;

 private:
  void run() override;
  // False when a stop was asked for while waiting.
  bool waitForNextSample();

  QMutex m_waitMutex;
  QWaitCondition m_wakeUp;
  std::atomic<int> m_sampleIntervalMs{1000};
};

}  // namespace system_info_kit_impl

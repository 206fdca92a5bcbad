#pragma once

#include <QRunnable>
#include <QtGlobal>

// A thread-pool task with an id unique in the process that can be cancelled, by id and from
// any thread, before or while it runs. Its work runs under the execution monitor. The pool
// deletes it after running it.
class SmartRunnable : public QRunnable {
 public:
  SmartRunnable();
  ~SmartRunnable() override;
  SmartRunnable(const SmartRunnable &) = delete;
  SmartRunnable &operator=(const SmartRunnable &) = delete;

  // Does nothing when cancelled; otherwise runs runTask() under ExecutionMonitor::execute.
  void run() override;

  qint64 id() const;
  // Ids that are not live (unknown, already cancelled or destroyed) are ignored.
  static void cancel(qint64 id);
  bool isCancelled() const;

 protected:
  // Checks isCancelled() at its own safe points.
  virtual void runTask() = 0;

 private:
  const qint64 m_id;
};
